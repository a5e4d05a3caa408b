/*
 * Forwards each conversion unchanged to the platform's UTF-8 routines, in both directions.
 */
#include "sdk/text_conversion.h"

#include "platform/utf8.h"

namespace lithonote::sdk {

std::string ToUtf8(std::u16string_view text) {
    return platform::ToUtf8(text);
}

std::u16string FromUtf8(std::string_view text) {
    return platform::FromUtf8(text);
}

}  // namespace lithonote::sdk
