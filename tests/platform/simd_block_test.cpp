// The block operations of the byte scans: what each means, in both forms; and the SSE2 form
// against the scalar fallback on random blocks, since the builds that take the fallback (the
// hosts' 32-bit DLLs) run no tests.
#include "platform/simd_block.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

namespace lithonote::platform::simd {
namespace {

using Bytes = std::array<std::uint8_t, 16>;
using Units = std::array<std::uint16_t, 8>;

// Store writes the block out in memory order, so element i here is lane i of the block.
template <typename Block>
Bytes BytesOf(Block block) {
    Bytes bytes;
    Store(bytes.data(), block);
    return bytes;
}

template <typename Block>
Units UnitsOf(Block block) {
    Units units;
    Store(units.data(), block);
    return units;
}

// Each TYPED_TEST below runs once per form in BlockForms; the SSE2 form joins only when the
// compiler defines __SSE2__.
template <typename Block>
class SimdBlockMeaning : public ::testing::Test {};

#if defined(__SSE2__)
using BlockForms = ::testing::Types<ScalarBlock, Sse2Block>;
#else
using BlockForms = ::testing::Types<ScalarBlock>;
#endif
TYPED_TEST_SUITE(SimdBlockMeaning, BlockForms);

TYPED_TEST(SimdBlockMeaning, ByteComparisonsGiveMasks) {
    using Block = TypeParam;
    // Seventeen characters, of which a block loads the first sixteen.
    const Block text = Block::Load("a<b</c>\x80\xff  \t<<xyz");
    // Bit i of a mask stands for byte i: '<' sits at bytes 1, 3, 12 and 13, giving bits 1, 3, 12
    // and 13.
    EXPECT_EQ(Mask(Equal8(text, Block::Splat8('<'))), 0b0011'0000'0000'1010u);
    // Unsigned: 80 and FF are above a blank, as letters are; blanks and tabs are not.
    EXPECT_EQ(Mask(Above8(text, Block::Splat8(' '))), 0b1111'0001'1111'1111u);
    // A comparison fills the whole byte: all ones where it holds, zero where it does not.
    EXPECT_EQ(BytesOf(Equal8(text, Block::Splat8('b')))[2], 0xFF);
    EXPECT_EQ(BytesOf(Equal8(text, Block::Splat8('b')))[3], 0x00);
}

TYPED_TEST(SimdBlockMeaning, UnitComparisonsSetBothBitsOfAUnit) {
    using Block = TypeParam;
    const char16_t units[8] = {u'<', u'あ', 0x8000, u' ', u'\t', u'<', 0xFFFF, u'/'};
    const Block text = Block::Load(units);
    // A unit spans two bytes and sets two mask bits: units 0 and 5 are '<', giving bits 0–1 and
    // 10–11.
    EXPECT_EQ(Mask(Equal16(text, Block::Splat16(u'<'))), 0b0000'1100'0000'0011u);
    // Unsigned again: 0x8000 and 0xFFFF count as above a blank, while the blank and the tab at
    // units 3 and 4 leave bits 6–9 clear.
    EXPECT_EQ(Mask(Above16(text, Block::Splat16(u' '))), 0b1111'1100'0011'1111u);
}

TYPED_TEST(SimdBlockMeaning, BitOperations) {
    using Block = TypeParam;
    const Block a = Block::Splat8(0b1100);
    const Block b = Block::Splat8(0b1010);
    EXPECT_EQ(BytesOf(a | b)[0], 0b1110);
    EXPECT_EQ(BytesOf(a & b)[5], 0b1000);
    EXPECT_EQ(BytesOf(a ^ b)[9], 0b0110);
    // AndNot(a, b) keeps the bits of a not in b: 1100 and not 1010 gives 0100.
    EXPECT_EQ(BytesOf(AndNot(a, b))[15], 0b0100);
    EXPECT_EQ(Mask(Block::Zero()), 0u);
}

TYPED_TEST(SimdBlockMeaning, MasksSubtractedCountAndBytesSum) {
    using Block = TypeParam;
    const Block text = Block::Load("<<<<<<<<xxxxxxxx");
    Block lanes = Block::Zero();
    for (int i = 0; i < 3; ++i) {
        // A match is 0xFF, which is −1 in a byte, so subtracting it adds one. After three rounds
        // each of the eight '<' lanes holds 3.
        lanes = Sub8(lanes, Equal8(text, Block::Splat8('<')));
    }
    EXPECT_EQ(SumBytes(lanes), 24u);
    // Add8 wraps instead of saturating: 3 + 0xFE = 257, which keeps 1.
    EXPECT_EQ(BytesOf(Add8(lanes, Block::Splat8(0xFE)))[0], 1);
    // The sum is not cut to a byte: sixteen 255s give 4080.
    EXPECT_EQ(SumBytes(Block::Splat8(0xFF)), 16u * 255u);
}

TYPED_TEST(SimdBlockMeaning, UnitsNarrowedAndWidened) {
    using Block = TypeParam;
    const std::uint16_t low[8] = {0xFFFF, 0,      300, static_cast<std::uint16_t>(-300),
                                  5,      0xFFFF, 0,   1};
    const std::uint16_t high[8] = {0, 0xFFFF, 0, 0, 0, 0, 0, 0x7F};
    // Units are read as signed and clamped to −128..127: 300 gives 127, −300 gives 0x80, and
    // 0xFFFF (−1) gives 0xFF. The first block fills bytes 0–7, the second bytes 8–15.
    const Bytes narrow = BytesOf(Narrow16(Block::Load(low), Block::Load(high)));
    EXPECT_EQ(narrow, (Bytes{0xFF, 0, 127, 0x80, 5, 0xFF, 0, 1, 0, 0xFF, 0, 0, 0, 0, 0, 0x7F}));
    const Block bytes = Block::Load("ABCDEFGH\x80\x81\x82\x83\x84\x85\x86\xff");
    // Widening pads with zeros, not with the sign, so 0x80..0xFF become 0x0080..0x00FF.
    EXPECT_EQ(UnitsOf(WidenLow8(bytes)), (Units{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}));
    EXPECT_EQ(UnitsOf(WidenHigh8(bytes)), (Units{0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0xFF}));
    const Block unit = Block::Splat16(0x12F4);
    // Shifts stay within each unit: 0x12F4 << 8 loses the 0x12 and gives 0xF400, and >> 8 brings
    // in zeros to give 0x0012.
    EXPECT_EQ(UnitsOf(ShiftLeft16<8>(unit))[3], 0xF400);
    EXPECT_EQ(UnitsOf(ShiftRight16<8>(unit))[7], 0x0012);
}

#if defined(__SSE2__)
// Every operation of both forms on the same blocks: random bytes, and bytes drawn from the
// values where signed and unsigned comparisons and saturation part ways.
TEST(SimdBlock, Sse2AgreesWithTheScalarFallback) {
    // A fixed seed makes a failing round repeat on every run.
    std::mt19937 random(20240611);
    constexpr std::uint8_t kEdges[] = {0x00, 0x01, 0x20, 0x7F, 0x80, 0x81, 0xBF, 0xC0, 0xFE, 0xFF};
    const auto draw = [&random, &kEdges](bool edges) {
        Bytes bytes;
        for (auto& byte : bytes) {
            byte =
                edges ? kEdges[random() % std::size(kEdges)] : static_cast<std::uint8_t>(random());
        }
        return bytes;
    };
    for (int round = 0; round < 4000; ++round) {
        // Even rounds draw x only from the edge bytes.
        const Bytes x = draw(round % 2 == 0);
        // Every third round y equals x, so the comparisons see all-equal lanes too.
        const Bytes y = round % 3 == 0 ? x : draw(round % 4 < 2);
        const auto s = [](const Bytes& b) { return ScalarBlock::Load(b.data()); };
        const auto v = [](const Bytes& b) { return Sse2Block::Load(b.data()); };
        const ScalarBlock sa = s(x), sb = s(y);
        const Sse2Block va = v(x), vb = v(y);
        ASSERT_EQ(BytesOf(sa | sb), BytesOf(va | vb));
        ASSERT_EQ(BytesOf(sa & sb), BytesOf(va & vb));
        ASSERT_EQ(BytesOf(sa ^ sb), BytesOf(va ^ vb));
        ASSERT_EQ(BytesOf(AndNot(sa, sb)), BytesOf(AndNot(va, vb)));
        ASSERT_EQ(BytesOf(Equal8(sa, sb)), BytesOf(Equal8(va, vb)));
        ASSERT_EQ(BytesOf(Equal16(sa, sb)), BytesOf(Equal16(va, vb)));
        ASSERT_EQ(BytesOf(Above8(sa, sb)), BytesOf(Above8(va, vb)));
        ASSERT_EQ(BytesOf(Above16(sa, sb)), BytesOf(Above16(va, vb)));
        ASSERT_EQ(BytesOf(Add8(sa, sb)), BytesOf(Add8(va, vb)));
        ASSERT_EQ(BytesOf(Sub8(sa, sb)), BytesOf(Sub8(va, vb)));
        ASSERT_EQ(SumBytes(sa), SumBytes(va));
        ASSERT_EQ(BytesOf(Narrow16(sa, sb)), BytesOf(Narrow16(va, vb)));
        ASSERT_EQ(BytesOf(ShiftLeft16<6>(sa)), BytesOf(ShiftLeft16<6>(va)));
        ASSERT_EQ(BytesOf(ShiftRight16<8>(sa)), BytesOf(ShiftRight16<8>(va)));
        ASSERT_EQ(BytesOf(WidenLow8(sa)), BytesOf(WidenLow8(va)));
        ASSERT_EQ(BytesOf(WidenHigh8(sa)), BytesOf(WidenHigh8(va)));
        ASSERT_EQ(Mask(sa), Mask(va));
        ASSERT_EQ(BytesOf(ScalarBlock::Splat8(x[0])), BytesOf(Sse2Block::Splat8(x[0])));
        // The unit takes x[1] as its high byte and y[2] as its low byte.
        const auto unit = static_cast<std::uint16_t>(x[1] << 8 | y[2]);
        ASSERT_EQ(BytesOf(ScalarBlock::Splat16(unit)), BytesOf(Sse2Block::Splat16(unit)));
    }
}
#endif

}  // namespace
}  // namespace lithonote::platform::simd
