/*
 * Implements the handshake's table-driven byte derivation for a table handed in at run time.
 * Derive maps an ordered byte pair to one of the 64 table bytes under the table's combine rule.
 * CheckWordFor and AnswerFor both build their result from challenge byte pairs through Derive.
 * IsGenuineAnswer rebuilds the expected answer from the answer's own byte 1, so a host can verify
 * without knowing the add-on's random byte.
 */
#include "common/derivation_table.h"

#include <cstddef>

namespace lithonote::handshake {
namespace {

// Index 0 is the least significant byte; the cast keeps the low eight bits after the shift, e.g.
// index 2 of 0x12345678 gives 0x34.
constexpr std::uint8_t ByteOf(std::uint32_t value, unsigned index) {
    return static_cast<std::uint8_t>(value >> (8 * index));
}

}  // namespace

bool operator==(const DerivationTable& a, const DerivationTable& b) {
    return a.combine == b.combine && a.values == b.values;
}

bool operator!=(const DerivationTable& a, const DerivationTable& b) {
    return !(a == b);
}

std::uint8_t Derive(const DerivationTable& table, std::uint8_t first, std::uint8_t second) {
    if (table.combine == Combine::Sum) {
        // The & 0x3F keeps the index inside the 64 values, e.g. 200 + 100 = 300 and 300 & 63 = 44.
        return table.values[static_cast<std::size_t>((first + second) & 0x3F)];
    }
    return static_cast<std::uint8_t>(
        table.values[static_cast<std::size_t>((first ^ (second >> 2)) & 0x3F)] ^ second);
}

std::uint16_t CheckWordFor(const DerivationTable& table, std::uint32_t challenge) {
    const std::uint8_t low = Derive(table, ByteOf(challenge, 0), ByteOf(challenge, 1));
    const std::uint8_t high = Derive(table, ByteOf(challenge, 2), ByteOf(challenge, 3));
    return static_cast<std::uint16_t>(low | (high << 8));
}

std::uint32_t AnswerFor(const DerivationTable& table, std::uint32_t challenge,
                        std::uint8_t random_byte, std::uint8_t check_low_byte) {
    // The pairs are taken high byte first, the reverse of CheckWordFor's order.
    const std::uint32_t byte0 = Derive(table, ByteOf(challenge, 1), ByteOf(challenge, 0));
    const std::uint32_t byte2 = Derive(table, ByteOf(challenge, 3), ByteOf(challenge, 2));
    const std::uint32_t byte3 = Derive(table, random_byte, check_low_byte);
    return byte0 | (std::uint32_t{random_byte} << 8) | (byte2 << 16) | (byte3 << 24);
}

bool IsGenuineAnswer(const DerivationTable& table, std::uint32_t challenge,
                     std::uint16_t check_word, std::uint32_t answer) {
    // Byte 1 of the answer is taken as the random byte, so only bytes 0, 2 and 3 are really
    // compared.
    return answer ==
           AnswerFor(table, challenge, ByteOf(answer, 1), static_cast<std::uint8_t>(check_word));
}

}  // namespace lithonote::handshake
