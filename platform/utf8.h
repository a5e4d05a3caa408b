// UTF-8 <-> UTF-16 for terminals, JSON and tests. Ill-formed input becomes U+FFFD.
#pragma once
#include <string>
#include <string_view>

namespace lithonote::platform {

std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);
// Whether the bytes are well-formed UTF-8 (FromUtf8 replaces nothing).
bool IsUtf8(std::string_view text);

}  // namespace lithonote::platform
