// The host string's UTF-16 to UTF-8 and back, for a host's terminal and files. Ill-formed
// input becomes U+FFFD.
#pragma once
#include <string>
#include <string_view>

namespace lithonote::sdk {

std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

}  // namespace lithonote::sdk
