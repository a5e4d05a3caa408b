// The handshake's byte derivation: 64 table bytes and the rule that combines an ordered byte
// pair with them. Both belong to the hosts. The add-ons are built with one table (handshake.h);
// a host hands its own to these functions at run time.
#pragma once
#include <array>
#include <cstdint>

namespace lithonote::handshake {

enum class Combine {
    Sum,  // table[(first + second) & 63]
    Mix,  // table[(first ^ (second >> 2)) & 63] ^ second
};

struct DerivationTable {
    Combine combine = Combine::Sum;
    std::array<std::uint8_t, 64> values{};
};

bool operator==(const DerivationTable& a, const DerivationTable& b);
bool operator!=(const DerivationTable& a, const DerivationTable& b);

// The byte derived from the ordered pair (first, second).
std::uint8_t Derive(const DerivationTable& table, std::uint8_t first, std::uint8_t second);

// What a host sends with its challenge.
std::uint16_t CheckWordFor(const DerivationTable& table, std::uint32_t challenge);

// The answer for a challenge, given the random byte and the check word's low byte.
std::uint32_t AnswerFor(const DerivationTable& table, std::uint32_t challenge,
                        std::uint8_t random_byte, std::uint8_t check_low_byte);

// What a host verifies: bytes 0, 2 and 3 of the answer (byte 1 is the add-on's random byte).
bool IsGenuineAnswer(const DerivationTable& table, std::uint32_t challenge,
                     std::uint16_t check_word, std::uint32_t answer);

}  // namespace lithonote::handshake
