// Interface version codes: top byte 1 for the data add-on, 2 for a user-interface add-on;
// second-lowest byte names the interface; the low byte is not part of the identity (column
// exports read it as a column index).
#pragma once
#include <cstdint>

namespace lithonote {

inline constexpr std::uint32_t kTextColumnDataCode = 0x1001100;
inline constexpr std::uint32_t kBedEditorCode = 0x2001200;
inline constexpr std::uint32_t kLogViewerCode = 0x2001300;
inline constexpr std::uint32_t kSecondLogHostCode = 0x2001400;

constexpr std::uint32_t BaseCode(std::uint32_t code) {
    return code & ~0xFFu;
}
constexpr std::uint32_t LowByte(std::uint32_t code) {
    return code & 0xFFu;
}

// The range rule: every code from the base code to the base code plus 0xFF.
constexpr bool InVersionRange(std::uint32_t code, std::uint32_t base) {
    return BaseCode(code) == base;
}
constexpr bool InVersionRange(std::int32_t code, std::uint32_t base) {
    return InVersionRange(static_cast<std::uint32_t>(code), base);
}

// A column export's code for the add-on's one column: in the range, and column index 0.
constexpr bool IsColumnZero(std::uint32_t code, std::uint32_t base) {
    return InVersionRange(code, base) && LowByte(code) == 0;
}
constexpr bool IsColumnZero(std::int32_t code, std::uint32_t base) {
    return IsColumnZero(static_cast<std::uint32_t>(code), base);
}

}  // namespace lithonote
