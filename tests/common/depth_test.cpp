/*
 * Tests TDepth, a depth in metres held as an int32 scaled by 100000 (five digits), and its
 * helpers. Text out is cut, not rounded, to two decimals. Text in trims blanks, cuts past five
 * decimals, and refuses out-of-range values with EConvertError while keeping the old value.
 * Further tests cover the kind word and digit count each construction sets, the ordering of rows,
 * comparison across digit counts, and the strict decimal check behind TryParseDepth.
 */
#include "common/depth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/utf8.h"
#include "util/text/string_to_int.h"

namespace lithonote {
namespace {

struct TextCase {
    std::int32_t scaled;
    const char16_t* text;
};

class DepthGetText : public ::testing::TestWithParam<TextCase> {};

TEST_P(DepthGetText, WritesMetresWithTwoDecimalsCutOff) {
    EXPECT_EQ(TDepth(GetParam().scaled).GetText(), GetParam().text);
}

// Examples: 1234567 is 12.34567 m and prints 12.34; 1200345 prints 12.00 and 5 prints 0.00. The
// lowest int32 prints -21474.83, cut toward zero, and the undefined value prints empty.
INSTANTIATE_TEST_SUITE_P(Table, DepthGetText,
                         ::testing::Values(TextCase{1234567, u"12.34"}, TextCase{1205000, u"12.05"},
                                           TextCase{1200345, u"12.00"}, TextCase{100000, u"1.00"},
                                           TextCase{-1234500, u"-12.34"},
                                           TextCase{-50000, u"-0.50"}, TextCase{0, u"0.00"},
                                           TextCase{199999, u"1.99"}, TextCase{-1000, u"-0.01"},
                                           TextCase{5, u"0.00"}, TextCase{kUndefinedValue, u""},
                                           TextCase{2147483647, u"21474.83"},
                                           TextCase{-2147483647 - 1, u"-21474.83"}));

struct ParseCase {
    const char16_t* text;
    std::int32_t scaled;
};

class DepthSetText : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DepthSetText, ReadsMetresCuttingExtraDecimals) {
    TDepth depth;
    depth.SetText(GetParam().text);
    EXPECT_EQ(depth.ScaledValue, GetParam().scaled);
}

// Digits past the fifth are dropped, not rounded: 3.1234567 gives 312345 and 1.999999 gives
// 199999. Empty or blank text, and -21474.8364, come out as kUndefinedValue instead of an error.
INSTANTIATE_TEST_SUITE_P(
    Table, DepthSetText,
    ::testing::Values(ParseCase{u"12.345", 1234500}, ParseCase{u" -0.5 ", -50000},
                      ParseCase{u"12", 1200000}, ParseCase{u".5", 50000},
                      ParseCase{u"3.1234567", 312345}, ParseCase{u"", kUndefinedValue},
                      ParseCase{u" \t\r\n", kUndefinedValue}, ParseCase{u"1.999999", 199999},
                      ParseCase{u"-21474.8364", kUndefinedValue}, ParseCase{u"+5", 500000},
                      ParseCase{u"-0.01", -1000}, ParseCase{u"5.", 500000},
                      ParseCase{u"21474.83647", 2147483647},
                      ParseCase{u"-21474.83648", -2147483647 - 1}));

class DepthRefusedText : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(DepthRefusedText, RaisesConversionErrorAndKeepsValue) {
    // 777 is a marker: a refused text must leave ScaledValue exactly as it was.
    TDepth depth(777);
    // For example, 30000 would scale to 3000000000, past INT32_MAX (2147483647), so it is refused
    // rather than stored.
    EXPECT_THROW(depth.SetText(GetParam()), EConvertError);
    EXPECT_EQ(depth.ScaledValue, 777);
}

// Depths past the range would wrap silently into other depths; they are not numbers here.
INSTANTIATE_TEST_SUITE_P(Table, DepthRefusedText,
                         ::testing::Values(u"abc", u"1,5", u"1.2.3", u"1.2x", u"-", u"+", u"1.-5",
                                           u"21474.83648", u"-21474.83649", u"30000",
                                           u"99999999999", u"1 2"));

TEST(Depth, ConstructionSetsKindWordAndDigits) {
    const TDepth by_default;
    // Default and integer construction give one kind word and text construction another; each
    // keeps five digits, and bad text throws from the constructor too.
    EXPECT_EQ(by_default.KindWord, 0x11202u);
    EXPECT_TRUE(by_default.IsNull());
    EXPECT_EQ(by_default.Digits, 5);
    const TDepth from_integer(42);
    EXPECT_EQ(from_integer.KindWord, 0x11202u);
    EXPECT_EQ(from_integer.ScaledValue, 42);
    const TDepth from_text(u"1.5");
    EXPECT_EQ(from_text.KindWord, 0x1202u);
    EXPECT_EQ(from_text.ScaledValue, 150000);
    EXPECT_THROW(TDepth(u"x"), EConvertError);
}

TEST(Depth, AssignmentCopiesKindWordValueAndDigits) {
    TDepth target;
    target = TDepth(u"2.25");
    EXPECT_EQ(target.KindWord, 0x1202u);
    EXPECT_EQ(target.ScaledValue, 225000);
    target.Digits = 3;
    TDepth other;
    // Copy assignment carries Digits along with the kind word and value.
    other = target;
    EXPECT_EQ(other.Digits, 3);
    const TDepth& alias = other;
    // Assigning an object to itself through an alias must leave its value intact.
    other = alias;
    EXPECT_EQ(other.ScaledValue, 225000);
}

TEST(Depth, SetNullKeepsKindWordAndDigits) {
    TDepth depth(u"3");
    // SetNull clears only the value: the kind word set by text construction and the digit count
    // both remain.
    depth.SetNull();
    EXPECT_TRUE(depth.IsNull());
    EXPECT_EQ(depth.KindWord, 0x1202u);
    EXPECT_EQ(depth.Digits, 5);
    EXPECT_EQ(depth.GetText(), u"");
}

TEST(DepthTextObject, DefaultRowIsUndefinedAndEmpty) {
    const TDepthTextObject row;
    EXPECT_TRUE(row.Depth.IsNull());
    EXPECT_EQ(row.Depth.GetText(), u"");
    EXPECT_EQ(row.Text, u"");
    EXPECT_EQ(row.Depth.KindWord, 0x11202u);
}

TEST(DepthTextObject, CopyTakesAllDepthFieldsAndText) {
    TDepthTextObject source;
    source.Depth = TDepth(u"4.5");
    source.Text = u"Ac";
    const TDepthTextObject copy(source);
    EXPECT_EQ(copy.Depth.KindWord, 0x1202u);
    EXPECT_EQ(copy.Depth.ScaledValue, 450000);
    EXPECT_EQ(copy.Text, u"Ac");
}

std::vector<std::int32_t> SortedScaledValues(std::vector<TDepthTextObject> rows) {
    // stable_sort uses TDepthTextObject's operator<, so rows with equal depths keep their input
    // order.
    std::stable_sort(rows.begin(), rows.end());
    std::vector<std::int32_t> values;
    for (const auto& row : rows) {
        values.push_back(row.Depth.ScaledValue);
    }
    return values;
}

TEST(DepthOrdering, UndefinedSortsFirstThenNegativeThenPositive) {
    std::vector<TDepthTextObject> rows(4);
    rows[0].Depth = TDepth(300000);
    rows[1].Depth = TDepth(kUndefinedValue);
    rows[2].Depth = TDepth(150000);
    rows[3].Depth = TDepth(-100000);
    // The undefined value sorts before every negative depth.
    EXPECT_EQ(SortedScaledValues(rows),
              (std::vector<std::int32_t>{kUndefinedValue, -100000, 150000, 300000}));
}

struct OrderCase {
    std::int32_t a;
    std::uint16_t a_digits;
    std::int32_t b;
    std::uint16_t b_digits;
    bool less;
};

class DepthMixedDigits : public ::testing::TestWithParam<OrderCase> {};

TEST_P(DepthMixedDigits, ComparesNumerically) {
    TDepth a(GetParam().a);
    a.Digits = GetParam().a_digits;
    TDepth b(GetParam().b);
    b.Digits = GetParam().b_digits;
    EXPECT_EQ(DepthLess(a, b), GetParam().less);
}

// DepthLess has to compare depths on a common scale, not raw values: raw 150 is below 150000, yet
// at 2 and 5 digits both are 1.5 m.
INSTANTIATE_TEST_SUITE_P(
    Table, DepthMixedDigits,
    ::testing::Values(OrderCase{150, 2, 150000, 5, false},    // equal: 1.50 and 1.50000
                      OrderCase{150000, 5, 150, 2, false},    // equal the other way round
                      OrderCase{150001, 5, 150, 2, false},    // remainder makes it larger
                      OrderCase{150, 2, 150001, 5, true},     //
                      OrderCase{149, 2, 150000, 5, true},     // quotient decides
                      OrderCase{-150, 2, -150001, 5, false},  // negatives reverse
                      OrderCase{-150001, 5, -150, 2, true},   //
                      OrderCase{-1, 2, 0, 5, true},           // different signs
                      OrderCase{0, 5, -1, 2, false}, OrderCase{5, 5, 5, 5, false},
                      OrderCase{4, 5, 5, 5, true}));

TEST(IsDecimalText, FollowsTheIntegerConversionOfEachPart) {
    EXPECT_TRUE(IsDecimalText(u"0.00001"));
    EXPECT_TRUE(IsDecimalText(u"-0.5"));
    EXPECT_FALSE(IsDecimalText(u""));
    // A leading blank fails here, although SetText trims it.
    EXPECT_FALSE(IsDecimalText(u" 1.5"));
    EXPECT_FALSE(IsDecimalText(u"1.2.3"));
    EXPECT_FALSE(IsDecimalText(u"0.-2147483640"));
}

TEST(TryParseDepth, GivesTheDepthOfADecimalTextAndNullForAnyOther) {
    struct Case {
        const char16_t* text;
        std::int32_t scaled;
    };
    // Unlike SetText, TryParseDepth never throws. Text that is blank-led, not strictly decimal or
    // out of range gives the undefined depth, and every result has kDepthDigits.
    for (const auto& c :
         {Case{u"1.25", 125000}, Case{u"0", 0}, Case{u"-0.5", -50000}, Case{u"2.999999", 299999},
          Case{u"21474.83647", 2147483647}, Case{u"", kUndefinedValue},
          Case{u" 1.5", kUndefinedValue}, Case{u"1,5", kUndefinedValue},
          Case{u"1.2.3", kUndefinedValue}, Case{u"abc", kUndefinedValue},
          Case{u"21474.83648", kUndefinedValue}, Case{u"-21474.8364", kUndefinedValue}}) {
        SCOPED_TRACE(platform::ToUtf8(c.text));
        const TDepth depth = TryParseDepth(c.text);
        EXPECT_EQ(depth.ScaledValue, c.scaled);
        EXPECT_EQ(depth.Digits, kDepthDigits);
    }
}

}  // namespace
}  // namespace lithonote
