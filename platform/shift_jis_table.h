// The two-byte codes of Shift_JIS (code page 932) as UTF-16 units, generated from iconv's CP932
// by generate_shift_jis_table.py beside this file.
#pragma once
#include <cstddef>

namespace lithonote::platform::shift_jis {

// Lead bytes 81-9F and E0-FC, trail bytes 40-FC.
inline constexpr std::size_t kLeadCount = 60;
inline constexpr std::size_t kTrailCount = 189;
inline constexpr unsigned kFirstTrail = 0x40;
inline constexpr unsigned kLastTrail = 0xFC;

// Row (lead - 81, or lead - E0 + 31) times kTrailCount plus (trail - 40); 0 where the code
// has no character.
extern const char16_t kDoubleByteUnits[kLeadCount * kTrailCount];

// The table's row of a lead byte, or kLeadCount for a byte that leads no two-byte code.
constexpr std::size_t LeadRow(unsigned byte) {
    return byte >= 0x81 && byte <= 0x9F   ? byte - 0x81
           : byte >= 0xE0 && byte <= 0xFC ? byte - 0xE0 + 31
                                          : kLeadCount;
}

// Whether the byte leads a two-byte code: what a reader of Shift_JIS bytes asks before it
// takes the next byte with it.
constexpr bool IsLeadByte(unsigned byte) {
    return LeadRow(byte) != kLeadCount;
}

}  // namespace lithonote::platform::shift_jis
