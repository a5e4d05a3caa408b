/*
 * Pins the interface codes to their literal values and tests the two code predicates.
 * InVersionRange accepts a code whose bytes above the low byte equal the base's, and IsColumnZero
 * accepts the base code with low byte zero and no other. The signed overloads are expected to
 * follow the same rules, and both refuse -1.
 */
#include "common/version_code.h"

#include <gtest/gtest.h>

#include "common/text_column_data.h"

namespace lithonote {
namespace {

// The values the hosts speak: every other test names them by their constants.
TEST(VersionCode, CodesAreTheHostsOwn) {
    EXPECT_EQ(kTextColumnDataCode, 0x1001100u);
    EXPECT_EQ(kBedEditorCode, 0x2001200u);
    EXPECT_EQ(kLogViewerCode, 0x2001300u);
    EXPECT_EQ(kSecondLogHostCode, 0x2001400u);
    // The version is the same number as the data code but compared as a signed value.
    EXPECT_EQ(kTextColumnDataVersion, 0x1001100);
}

struct RangeCase {
    std::uint32_t code;
    std::uint32_t base;
    // accepted is the expected result of InVersionRange.
    bool accepted;
};

class VersionRange : public ::testing::TestWithParam<RangeCase> {};

// For example, 0x20013FF and base 0x2001300 agree once the low byte is dropped, so the code is
// accepted. 0x2001400 and 0x20012FF differ in the second byte, which puts them just outside the
// range on either side.
TEST_P(VersionRange, IgnoresOnlyTheLowByte) {
    EXPECT_EQ(InVersionRange(GetParam().code, GetParam().base), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Table, VersionRange,
                         ::testing::Values(RangeCase{0x2001300, kLogViewerCode, true},
                                           RangeCase{0x20013FF, kLogViewerCode, true},
                                           RangeCase{0x2001400, kLogViewerCode, false},
                                           RangeCase{0x20012FF, kLogViewerCode, false},
                                           RangeCase{0x1001100, kTextColumnDataCode, true},
                                           RangeCase{0x10011FF, kTextColumnDataCode, true},
                                           RangeCase{0x3001300, kLogViewerCode, false},
                                           RangeCase{0x1001100, kBedEditorCode, false}));

// 0x2001205 lies in the bed editor's range because only its low byte 0x05 differs from 0x2001200;
// -1 is refused by both predicates.
TEST(VersionCode, SignedCodesFollowTheSameRule) {
    EXPECT_TRUE(InVersionRange(std::int32_t{0x2001205}, kBedEditorCode));
    EXPECT_FALSE(InVersionRange(std::int32_t{-1}, kBedEditorCode));
    EXPECT_TRUE(IsColumnZero(std::int32_t{0x2001400}, kSecondLogHostCode));
    EXPECT_FALSE(IsColumnZero(std::int32_t{-1}, kSecondLogHostCode));
}

// The low byte must be exactly zero, and the neighbouring codes of other families are refused.
TEST(VersionCode, ColumnZeroIsTheInterfaceCodeWithLowByteZero) {
    struct Case {
        std::uint32_t code;
        bool column_zero;
    };
    for (const auto c : {Case{0x2001300, true}, Case{0x2001301, false}, Case{0x20013FF, false},
                         Case{0x2001200, false}, Case{0x2001400, false}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(IsColumnZero(c.code, kLogViewerCode), c.column_zero);
    }
}

}  // namespace
}  // namespace lithonote
