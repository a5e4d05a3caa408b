/*
 * Checks that JisToShiftJis and EucToShiftJis rewrite a byte string into Shift_JIS in place,
 * returning true for every case given here. Each of the two parameterised suites copies a
 * RewriteCase input, converts the copy and compares it with the expected bytes. PrintCase names
 * each instance after its what field. The cases cover line ends made CRLF, invalid or cut pairs
 * that become kBox, and bytes that pass through unchanged or are dropped.
 */
#include "util/xml/japanese_rewrite.h"

#include <gtest/gtest.h>

#include <string>

namespace lithonote {
namespace {

// The what field becomes the instance's test name through PrintCase, so within a suite it must be
// unique and made only of letters, digits and underscores.
struct RewriteCase {
    const char* what;
    std::string in;
    std::string out;
};

std::string PrintCase(const ::testing::TestParamInfo<RewriteCase>& info) {
    return info.param.what;
}

// These are the bytes expected in place of a pair the converters cannot map, as in the
// InvalidPair, HalfPairAtEnd, InvalidSecond and LeadAtEnd cases.
const std::string kBox = "\x81\xA1";

class Jis : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(Jis, BecomesShiftJis) {
    // The converter rewrites its argument, so the test works on a copy and the parameter stays
    // intact for the comparison.
    std::string stream = GetParam().in;
    EXPECT_TRUE(JisToShiftJis(stream));
    EXPECT_EQ(stream, GetParam().out);
}

// A bare LF or CR becomes CRLF and an existing CRLF is kept. An escape the converter does not take
// up, or one cut short at the end, is copied as it stands. A lone first byte of a pair at the end
// becomes kBox, like an invalid pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, Jis,
    ::testing::Values(
        // 漢字 (JIS 3441 3B7A), あ (2422), 礫 (632A: second level, Shift_JIS lead E0 and up)
        RewriteCase{"Kanji", "<a>\x1B$B4A;z\x1B(B</a>", "<a>\x8A\xBF\x8E\x9A</a>"},
        RewriteCase{"Hiragana", "\x1B$B$\"\x1B(B", "\x82\xA0"},
        RewriteCase{"SecondLevel", "\x1B$Bc*\x1B(B", "\xE2\x49"},
        RewriteCase{"LineEnds", "a\nb\r\nc\rd", "a\r\nb\r\nc\r\nd"},
        RewriteCase{"InvalidPair", "\x1B$B\x21\x7F\x1B(B", kBox},
        RewriteCase{"OtherEscapeKept", "\x1B(Jx", "\x1B(Jx"},
        RewriteCase{"EscapeCutAtEnd", "a\x1B$", "a\x1B$"},
        RewriteCase{"EscapeAloneAtEnd", "a\x1B", "a\x1B"},
        RewriteCase{"HalfPairAtEnd", "\x1B$B4", kBox}, RewriteCase{"Empty", "", ""}),
    PrintCase);

class Euc : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(Euc, BecomesShiftJis) {
    std::string stream = GetParam().in;
    EXPECT_TRUE(EucToShiftJis(stream));
    EXPECT_EQ(stream, GetParam().out);
}

// The byte the cases call SS2 is dropped when it is alone or last. A lead byte with an invalid
// second byte, or with none at the end, becomes kBox, while a lone 0xFF is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, Euc,
    ::testing::Values(RewriteCase{"Kanji", "<a>\xB4\xC1\xBB\xFA</a>", "<a>\x8A\xBF\x8E\x9A</a>"},
                      RewriteCase{"SecondLevel", "\xE3\xAA", "\xE2\x49"},
                      RewriteCase{"HalfWidthKatakana", "\x8E\xB1x", "\xB1x"},
                      RewriteCase{"LoneSs2Dropped",
                                  "\x8E"
                                  "ax",
                                  "ax"},
                      RewriteCase{"Ss2AtEnd", "a\x8E", "a"},
                      RewriteCase{"LineEnds", "a\nb\r\nc\r", "a\r\nb\r\nc\r\n"},
                      RewriteCase{"FfKept", "\xFF", "\xFF"},
                      RewriteCase{"InvalidSecond", "\xB4\x41z", kBox + "z"},
                      RewriteCase{"LeadAtEnd", "a\xB4", "a" + kBox}),
    PrintCase);

}  // namespace
}  // namespace lithonote
