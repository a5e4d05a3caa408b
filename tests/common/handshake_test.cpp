/*
 * Tests the handshake helpers against a fake clock that can be controlled. CheckWordFor and Answer
 * build their bytes through Derive, Answer sleeps through the Clock it is given, and Random draws
 * follow the clock's tick count. FakeClock keeps its tick and its recorded sleeps in static
 * members behind plain function pointers, so every test must call Make first to reset the tick to
 * 1000 and clear the sleeps. Because that state is shared, these tests cannot run concurrently in
 * one process.
 */
#include "common/handshake.h"

#include <gtest/gtest.h>

#include <vector>

namespace lithonote::handshake {
namespace {

// A clock that only advances when slept on, so answers are repeatable.
struct FakeClock {
    static inline std::uint32_t now = 1000;
    static inline std::vector<std::uint32_t> sleeps;
    // Records each sleep and advances the tick by it, so the time that passes equals the sum of
    // all sleeps.
    static void Sleep(std::uint32_t ms) {
        sleeps.push_back(ms);
        now += ms;
    }
    static std::uint32_t Ticks() { return now; }
    // Clock holds two function pointers, so the fake's state has to be static rather than per
    // instance.
    static Clock Make() {
        now = 1000;
        sleeps.clear();
        return Clock{&Sleep, &Ticks};
    }
};

// Index 0 is the lowest byte; for example, ByteOf(0x12345678, 1) shifts right by 8 to 0x123456 and
// truncates that to 0x56.
constexpr std::uint8_t ByteOf(std::uint32_t value, unsigned index) {
    return static_cast<std::uint8_t>(value >> (8 * index));
}

// The low byte of the check word comes from challenge bytes 0 and 1, and the high byte from bytes
// 2 and 3; the set includes the all-zero and all-ones challenges.
TEST(Handshake, CheckWordDerivesEachByteFromItsChallengePair) {
    for (const std::uint32_t challenge : {0u, 0x12345678u, 0xFFFFFFFFu, 0xA5C30F00u}) {
        const std::uint16_t check = CheckWordFor(challenge);
        EXPECT_EQ(check & 0xFF, Derive(ByteOf(challenge, 0), ByteOf(challenge, 1)));
        EXPECT_EQ(check >> 8, Derive(ByteOf(challenge, 2), ByteOf(challenge, 3)));
    }
}

// With challenge 0x12345678, answer byte 0 is Derive(0x56, 0x78) and byte 2 is Derive(0x12, 0x34).
// Byte 1 is the random byte, and byte 3 ties it to the low byte of the check word. The genuine
// path sleeps exactly once, for 32 ms.
TEST(Handshake, GenuineAnswerHasDerivedBytesAroundTheRandomByte) {
    const Clock clock = FakeClock::Make();
    Random random(clock);
    const std::uint32_t challenge = 0x12345678;
    const std::uint16_t check = CheckWordFor(challenge);
    const std::uint32_t answer = Answer(challenge, check, random, clock);
    EXPECT_EQ(ByteOf(answer, 0), Derive(0x56, 0x78));
    EXPECT_EQ(ByteOf(answer, 2), Derive(0x12, 0x34));
    EXPECT_EQ(ByteOf(answer, 3), Derive(ByteOf(answer, 1), static_cast<std::uint8_t>(check)));
    EXPECT_TRUE(IsGenuineAnswer(challenge, check, answer));
    EXPECT_EQ(FakeClock::sleeps, std::vector<std::uint32_t>{32});
}

// Each wrong word flips one bit in a different half of the check word. The first sleep is still 32
// ms, followed by at least one more sleep of 32 to 96 ms, so the total is at least 64 ms.
TEST(Handshake, WrongCheckWordWaitsAtLeast64MsAndNeverGivesTheAnswer) {
    const std::uint32_t challenge = 0xCAFEBABE;
    const std::uint16_t good = CheckWordFor(challenge);
    for (const std::uint16_t wrong :
         {static_cast<std::uint16_t>(good ^ 0x0001), static_cast<std::uint16_t>(good ^ 0x0100)}) {
        const Clock clock = FakeClock::Make();
        Random random(clock);
        const std::uint32_t value = Answer(challenge, wrong, random, clock);
        // The ASSERT keeps front() and the loop below from running on a list that is too short.
        ASSERT_GE(FakeClock::sleeps.size(), 2u);
        EXPECT_EQ(FakeClock::sleeps.front(), 32u);
        for (std::size_t i = 1; i < FakeClock::sleeps.size(); ++i) {
            EXPECT_GE(FakeClock::sleeps[i], 32u);
            EXPECT_LE(FakeClock::sleeps[i], 96u);
        }
        // Whatever the random byte was, the value must not pass the host's verification.
        EXPECT_FALSE(IsGenuineAnswer(challenge, wrong, value));
    }
}

// The tick is moved before each draw so that the draws vary. Seeing 3 among 2000 draws shows that
// the bound is inclusive; Draw(0) gives 0, and a bound near the top of uint32 still yields a value
// no greater than it.
TEST(HandshakeRandom, DrawsStayWithinInclusiveRange) {
    const Clock clock = FakeClock::Make();
    Random random(clock);
    bool saw_top = false;
    for (int i = 0; i < 2000; ++i) {
        FakeClock::now += 1;
        const std::uint32_t value = random.Draw(3);
        ASSERT_LE(value, 3u);
        saw_top = saw_top || value == 3;
    }
    EXPECT_TRUE(saw_top);
    EXPECT_LE(random.Draw(0xFFFFFFFA), 0xFFFFFFFAu);
    EXPECT_EQ(random.Draw(0), 0u);
}

// With the tick unchanged, two draws are equal, so in these tests a draw depends on the tick count
// and not on how many draws came before.
TEST(HandshakeRandom, SameTickCountGivesSameDraw) {
    const Clock clock = FakeClock::Make();
    Random random(clock);
    const std::uint32_t first = random.Draw(256);
    EXPECT_EQ(random.Draw(256), first);
}

}  // namespace
}  // namespace lithonote::handshake
