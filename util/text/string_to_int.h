// The string library's integer conversion: an optional sign and decimal digits that fit in a
// signed 32-bit integer. Nothing else (blanks, hex prefixes, separators) converts.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace lithonote {

// Raised by conversions of text that is not a number.
class EConvertError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

std::optional<std::int32_t> TryStrToInt(std::u16string_view text);

// Throws EConvertError when the text does not convert.
std::int32_t StrToInt(std::u16string_view text);

// Characters up to U+0020 removed from both ends.
std::u16string_view TrimControls(std::u16string_view text);

}  // namespace lithonote
