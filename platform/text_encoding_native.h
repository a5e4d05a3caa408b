// The system's side of text_encoding.h: the code-page encodings (UTF-8, UTF-7, Shift_JIS).
#pragma once
#include <string>
#include <string_view>

#include "platform/text_encoding.h"

namespace lithonote::platform {

std::u16string DecodeCodePage(std::string_view bytes, TextEncoding encoding);
std::string EncodeCodePage(std::u16string_view text, TextEncoding encoding);

}  // namespace lithonote::platform
