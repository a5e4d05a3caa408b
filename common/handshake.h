// The challenge-and-answer handshake between a host and an add-on, as the add-ons answer it:
// with the derivation table fixed at build time (LITHONOTE_HANDSHAKE_TABLE).
#pragma once
#include <cstdint>
#include <random>

#include "common/derivation_table.h"

namespace lithonote::handshake {

// The table this build's add-ons answer with.
const DerivationTable& BuildTable();

// The functions of derivation_table.h on the build's table.
std::uint8_t Derive(std::uint8_t first, std::uint8_t second);

// What a host sends with its challenge.
std::uint16_t CheckWordFor(std::uint32_t challenge);

// The answer for a challenge, given the random byte and the check word's low byte.
std::uint32_t AnswerFor(std::uint32_t challenge, std::uint8_t random_byte,
                        std::uint8_t check_low_byte);

// What a host verifies: bytes 0, 2 and 3 of the answer (byte 1 is the add-on's random byte).
bool IsGenuineAnswer(std::uint32_t challenge, std::uint16_t check_word, std::uint32_t answer);

// The services an answer needs: a sleep and a millisecond tick count.
struct Clock {
    void (*sleep)(std::uint32_t milliseconds);
    std::uint32_t (*ticks)();
};
Clock PlatformClock();

// MT19937 reseeded from the tick count before every draw.
class Random {
  public:
    explicit Random(const Clock& clock) : clock_(clock) {}
    // Uniform over 0..n inclusive (n below 2^32-1): the incomplete last block is rejected.
    std::uint32_t Draw(std::uint32_t n);

  private:
    Clock clock_;
    std::mt19937 generator_;
};

// The add-on's side: verify the check word, wait, and answer. A wrong check word gets, after
// a random delay, a value that is certain to fail the host's verification.
std::uint32_t Answer(std::uint32_t challenge, std::uint16_t check_word, Random& random,
                     const Clock& clock);

// The module's own generator, created when the library is loaded.
std::uint32_t AnswerWithModuleGenerator(std::uint32_t challenge, std::uint16_t check_word);

}  // namespace lithonote::handshake
