// A plain decimal shown with a fixed number of decimals, as a float format such as "0.00"
// shows a number: the text's own digits rounded, never a trip through a binary double, so that
// "2.675" shows as "2.68".
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lithonote {

// A plain decimal ("-12.345", "+3", ".5") rounded half away from zero to the decimals; a zero
// result loses its minus sign. Nothing for other text: blanks, exponents, separators, a second
// point, no digits at all.
std::optional<std::u16string> FormatDecimal(std::u16string_view text, std::size_t decimals);

}  // namespace lithonote
