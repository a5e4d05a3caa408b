// EUC-JP and ISO-2022-JP bytes as Shift_JIS (code page 932), for saving a file that is in one of
// them: every character code page 932 has becomes its code, every other one "?", and how many
// became "?" is counted. The result is always well-formed code page 932. Line ends and every
// other byte of ASCII stay as they are.
//
// EUC-JP: JIS X 0208 (with NEC row 13 and, in rows 89 to 92, the NEC-selected IBM extensions,
// as code page 932 and Windows' EUC-JP place them), half-width katakana (8E xx), and the JIS X
// 0212 plane (8F xx xx) where code page 932 has the character. ISO-2022-JP: ESC ( B ASCII,
// ESC ( J JIS X 0201 roman, ESC ( I and SO/SI half-width katakana, ESC $ @ and ESC $ B JIS X
// 0208, ESC $ ( D the JIS X 0212 plane. Invalid or cut-off sequences become "?" each.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace lithonote::sdk {

struct ShiftJisConversion {
    std::string bytes;
    // The characters written as "?": ones code page 932 lacks, and invalid sequences.
    std::size_t replaced = 0;
};

ShiftJisConversion EucJpToShiftJis(std::string_view bytes);
ShiftJisConversion Iso2022JpToShiftJis(std::string_view bytes);

}  // namespace lithonote::sdk
