#include "common/handshake.h"

#include "handshake_table.h"
#include "platform/time.h"

namespace lithonote::handshake {
namespace {

constexpr std::uint32_t kFirstWaitMs = 32;
constexpr std::uint32_t kExtraWaitSpanMs = 64;
constexpr std::uint32_t kLargestRandomAnswer = 0xFFFFFFFA;

constexpr std::uint8_t ByteOf(std::uint32_t value, unsigned index) {
    return static_cast<std::uint8_t>(value >> (8 * index));
}

Random& ModuleGenerator() {
    static Random generator(PlatformClock());
    return generator;
}

// Created at load time, as the module's start-up does, not on the first handshake.
[[maybe_unused]] const bool g_generator_created = (ModuleGenerator(), true);

}  // namespace

std::uint8_t Derive(std::uint8_t first, std::uint8_t second) {
    using namespace handshake_table;
    if constexpr (kCombine == Combine::Sum) {
        return kValues[static_cast<std::size_t>((first + second) & 0x3F)];
    } else {
        return static_cast<std::uint8_t>(
            kValues[static_cast<std::size_t>((first ^ (second >> 2)) & 0x3F)] ^ second);
    }
}

std::uint16_t CheckWordFor(std::uint32_t challenge) {
    const std::uint8_t low = Derive(ByteOf(challenge, 0), ByteOf(challenge, 1));
    const std::uint8_t high = Derive(ByteOf(challenge, 2), ByteOf(challenge, 3));
    return static_cast<std::uint16_t>(low | (high << 8));
}

std::uint32_t AnswerFor(std::uint32_t challenge, std::uint8_t random_byte,
                        std::uint8_t check_low_byte) {
    const std::uint32_t byte0 = Derive(ByteOf(challenge, 1), ByteOf(challenge, 0));
    const std::uint32_t byte2 = Derive(ByteOf(challenge, 3), ByteOf(challenge, 2));
    const std::uint32_t byte3 = Derive(random_byte, check_low_byte);
    return byte0 | (std::uint32_t{random_byte} << 8) | (byte2 << 16) | (byte3 << 24);
}

bool IsGenuineAnswer(std::uint32_t challenge, std::uint16_t check_word, std::uint32_t answer) {
    return answer == AnswerFor(challenge, ByteOf(answer, 1), static_cast<std::uint8_t>(check_word));
}

Clock PlatformClock() {
    return Clock{&platform::Sleep, &platform::GetTickCount};
}

std::uint32_t Random::Draw(std::uint32_t n) {
    generator_.seed(clock_.ticks());
    const std::uint64_t range = std::uint64_t{n} + 1;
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
