/*
 * Tests the handshake's DerivationTable. Derive picks an entry by one of two rules and combines it
 * with its inputs, and an answer made with one table passes that table's check but not a table
 * using the other rule. A descending table makes a wrongly picked index show in the result.
 */
#include "common/derivation_table.h"

#include <gtest/gtest.h>

#include <ostream>

namespace lithonote::handshake {
namespace {

// Entry i holds 255 - i, so an entry's value never equals its index.
DerivationTable Descending(Combine combine) {
    DerivationTable table;
    table.combine = combine;
    for (std::size_t i = 0; i < table.values.size(); ++i) {
        table.values[i] = static_cast<std::uint8_t>(255 - i);
    }
    return table;
}

struct DeriveCase {
    Combine combine;
    std::uint8_t first;
    std::uint8_t second;
    std::uint8_t expected;
};

// Prints the rule and inputs in gtest's failure messages instead of the struct's raw bytes.
void PrintTo(const DeriveCase& c, std::ostream* out) {
    *out << (c.combine == Combine::Sum ? "sum" : "mix") << " (" << int{c.first} << ", "
         << int{c.second} << ")";
}

class DeriveByRule : public ::testing::TestWithParam<DeriveCase> {};

TEST_P(DeriveByRule, PicksAndMixesTheEntryTheRuleNames) {
    const DeriveCase& c = GetParam();
    EXPECT_EQ(Derive(Descending(c.combine), c.first, c.second), c.expected);
}

// Traces: sum (10, 60) gives 70 mod 64 = 6, and entry 6 holds 249. Mix (0x12, 0x34): 0x34 / 4 =
// 0x0D, and 0x12 xor 0x0D = 0x1F (31). Entry 31 holds 224 (0xE0), and 0xE0 xor 0x34 = 0xD4. Sum
// (255, 1) wraps to entry 0, which holds 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeriveByRule,
    ::testing::Values(
        // sum: entry (first + second) mod 64
        DeriveCase{Combine::Sum, 10, 60, 249}, DeriveCase{Combine::Sum, 200, 100, 211},
        DeriveCase{Combine::Sum, 255, 1, 255}, DeriveCase{Combine::Sum, 60, 10, 249},
        // mix: entry (first xor second / 4) mod 64, xor second
        DeriveCase{Combine::Mix, 0x12, 0x34, 0xD4}, DeriveCase{Combine::Mix, 0xFF, 0x00, 0xC0},
        DeriveCase{Combine::Mix, 0x40, 0x80, 0x5F}, DeriveCase{Combine::Mix, 0x34, 0x12, 0xDD}));

TEST(DerivationTable, AnswerOfOneTableFailsTheOther) {
    const DerivationTable sum = Descending(Combine::Sum);
    const DerivationTable mix = Descending(Combine::Mix);
    const std::uint32_t challenge = 0x12345678;
    const std::uint32_t answer = AnswerFor(mix, challenge, 0x5A, 0x21);
    EXPECT_TRUE(IsGenuineAnswer(mix, challenge, 0x0021, answer));
    EXPECT_FALSE(IsGenuineAnswer(sum, challenge, 0x0021, answer));
    // The same challenge must also give different check words under the two rules.
    EXPECT_NE(CheckWordFor(sum, challenge), CheckWordFor(mix, challenge));
}

TEST(DerivationTable, EqualOnlyWithTheSameRuleAndValues) {
    DerivationTable other = Descending(Combine::Mix);
    EXPECT_EQ(other, Descending(Combine::Mix));
    EXPECT_NE(other, Descending(Combine::Sum));
    // Changing a single entry, the last one a 6-bit index reaches, is enough to make the tables
    // unequal.
    other.values[63] = 0;
    EXPECT_NE(other, Descending(Combine::Mix));
}

}  // namespace
}  // namespace lithonote::handshake
