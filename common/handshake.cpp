/*
 * Answers a host's challenge with the derivation table fixed at build time. The table-less
 * wrappers forward to derivation_table's functions with BuildTable. Answer compares the check
 * word, waits, draws a random byte and builds the answer; the exported entry uses a module-wide
 * Random, created at load time on the platform clock.
 */
#include "common/handshake.h"

#include "handshake_table.h"
#include "platform/time.h"

namespace lithonote::handshake {
namespace {

constexpr std::uint32_t kFirstWaitMs = 32;
constexpr std::uint32_t kExtraWaitSpanMs = 64;
constexpr std::uint32_t kLargestRandomAnswer = 0xFFFFFFFA;

Random& ModuleGenerator() {
    static Random generator(PlatformClock());
    return generator;
}

// Created at load time, as the module's start-up does, not on the first handshake.
[[maybe_unused]] const bool g_generator_created = (ModuleGenerator(), true);

}  // namespace

const DerivationTable& BuildTable() {
    return handshake_table::kTable;
}

std::uint8_t Derive(std::uint8_t first, std::uint8_t second) {
    return Derive(BuildTable(), first, second);
}

std::uint16_t CheckWordFor(std::uint32_t challenge) {
    return CheckWordFor(BuildTable(), challenge);
}

std::uint32_t AnswerFor(std::uint32_t challenge, std::uint8_t random_byte,
                        std::uint8_t check_low_byte) {
    return AnswerFor(BuildTable(), challenge, random_byte, check_low_byte);
}

bool IsGenuineAnswer(std::uint32_t challenge, std::uint16_t check_word, std::uint32_t answer) {
    return IsGenuineAnswer(BuildTable(), challenge, check_word, answer);
}

Clock PlatformClock() {
    return Clock{&platform::Sleep, &platform::GetTickCount};
}

std::uint32_t Random::Draw(std::uint32_t n) {
    // Reseeding from the tick count before each draw means draws within the same tick start from
    // the same seed and give the same value.
    generator_.seed(clock_.ticks());
    const std::uint64_t range = std::uint64_t{n} + 1;
    // The largest multiple of range not above 2^32; values at or above it are rejected so the
    // modulo stays uniform, e.g. n = 256: range 257, limit 16711935 * 257 = 4294967295.
    const std::uint64_t limit = ((std::uint64_t{1} << 32) / range) * range;
    for (;;) {
        const std::uint64_t value = generator_();
        if (value < limit) {
            return static_cast<std::uint32_t>(value % range);
        }
    }
}

std::uint32_t Answer(std::uint32_t challenge, std::uint16_t check_word, Random& random,
                     const Clock& clock) {
    const bool genuine = check_word == CheckWordFor(challenge);
    clock.sleep(kFirstWaitMs);
    const auto random_byte = static_cast<std::uint8_t>(random.Draw(256));
    const std::uint32_t answer =
        AnswerFor(challenge, random_byte, static_cast<std::uint8_t>(check_word));
    if (genuine) {
        return answer;
    }
    // For a wrong check word each pass waits 32 to 96 ms, then returns a drawn value only when it
    // differs from the answer just computed.
    for (;;) {
        clock.sleep(kFirstWaitMs + random.Draw(kExtraWaitSpanMs));
        const std::uint32_t value = random.Draw(kLargestRandomAnswer);
        if (value != answer) {
            return value;
        }
    }
}

std::uint32_t AnswerWithModuleGenerator(std::uint32_t challenge, std::uint16_t check_word) {
    return Answer(challenge, check_word, ModuleGenerator(), PlatformClock());
}

}  // namespace lithonote::handshake
