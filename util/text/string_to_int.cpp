/*
 * Parses a signed decimal into a 32-bit integer by hand, and StrToInt turns a failed parse into an
 * exception. TrimControls is a separate helper that strips control characters and spaces from both
 * ends.
 */
#include "util/text/string_to_int.h"

#include <string>

#include "platform/utf8.h"

namespace lithonote {

std::optional<std::int32_t> TryStrToInt(std::u16string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        i = 1;
    }
    // An empty text or a lone sign has no digits and fails.
    if (i == text.size()) {
        return std::nullopt;
    }
    // Accumulate the magnitude in 64 bits; stop as soon as it cannot fit.
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - u'0');
        // The bound is 2^31, not INT32_MAX, so "-2147483648" survives. The positive side is cut
        // once the sign has been applied.
        if (magnitude > 2147483648LL) {
            return std::nullopt;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t StrToInt(std::u16string_view text) {
    if (auto value = TryStrToInt(text)) {
        return *value;
    }
    throw EConvertError("'" + platform::ToUtf8(text) + "' is not a valid integer value");
}

std::u16string_view TrimControls(std::u16string_view text) {
    // Comparison is by code unit, so tabs, newlines and NUL are removed too, while non-ASCII
    // spaces stay.
    while (!text.empty() && text.front() <= u' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() <= u' ') {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace lithonote
