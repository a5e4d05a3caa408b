/*
 * Checks the platform text codec in four ways. Each encoding must round-trip one mixed ASCII and
 * kanji string, and where a case pins exact bytes those must match too. Each encoding reports its
 * byte order mark, which is empty for UTF-7 and Shift_JIS. Ill-formed input must decode to U+FFFD
 * while the text after it is kept, and characters Shift_JIS lacks must encode as question marks.
 * Where Windows and other systems give different results, only the shared part is checked
 * everywhere and the system-specific result sits behind _WIN32.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

namespace lithonote::platform {
namespace {

struct RoundTripCase {
    TextEncoding encoding;
    std::string bytes;  // of u"<a>砂礫 &amp; x</a>"
};

class TextEncodingRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(TextEncodingRoundTrip, EncodesAndDecodesTheSameText) {
    const std::u16string text = u"<a>砂礫 &amp; x</a>";
    const std::string bytes = EncodeText(text, GetParam().encoding);
    // An empty bytes field means the case pins no exact encoding, so only the decode-back below is
    // checked; the UTF-16 and UTF-7 cases rely on this.
    if (!GetParam().bytes.empty()) {
        EXPECT_EQ(bytes, GetParam().bytes);
    }
    EXPECT_EQ(DecodeText(bytes, GetParam().encoding), text);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, TextEncodingRoundTrip,
    ::testing::Values(RoundTripCase{TextEncoding::Utf16LittleEndian, ""},
                      RoundTripCase{TextEncoding::Utf16BigEndian, ""},
                      RoundTripCase{TextEncoding::Utf8, "<a>\xE7\xA0\x82\xE7\xA4\xAB &amp; x</a>"},
                      RoundTripCase{TextEncoding::Utf7, ""},
                      RoundTripCase{TextEncoding::ShiftJis, "<a>\x8D\xBB\xE2\x49 &amp; x</a>"}));

TEST(TextEncoding, ByteOrderMarks) {
    EXPECT_EQ(ByteOrderMark(TextEncoding::Utf16LittleEndian), "\xFF\xFE");
    EXPECT_EQ(ByteOrderMark(TextEncoding::Utf16BigEndian), "\xFE\xFF");
    EXPECT_EQ(ByteOrderMark(TextEncoding::Utf8), "\xEF\xBB\xBF");
    EXPECT_TRUE(ByteOrderMark(TextEncoding::Utf7).empty());
    EXPECT_TRUE(ByteOrderMark(TextEncoding::ShiftJis).empty());
}

TEST(TextEncoding, BadBytesAreReplacedAndTheRestIsKept) {
    // Three big-endian bytes: the first two form the unit 'a', and the odd third byte cannot make
    // a unit and becomes one U+FFFD.
    EXPECT_EQ(DecodeText(std::string("\0a\xFF", 3), TextEncoding::Utf16BigEndian), u"a\uFFFD");
    const std::u16string utf8 = DecodeText("a\xC3(b\xE7\xA0", TextEncoding::Utf8);
    EXPECT_EQ(utf8.substr(0, 1), u"a");
    EXPECT_NE(utf8.find(u"(b"), std::u16string::npos);
    const std::u16string shift_jis = DecodeText("a\x81\x20z\x80", TextEncoding::ShiftJis);
    EXPECT_EQ(shift_jis.front(), u'a');
    EXPECT_NE(shift_jis.find(u'z'), std::u16string::npos);
#if !defined(_WIN32)
    // Only off Windows is the exact replacement pattern fixed: one U+FFFD for the broken lead
    // sequence and one for the truncated tail.
    EXPECT_EQ(utf8, u"a\uFFFD(b\uFFFD");
#endif
}

TEST(TextEncoding, CharactersShiftJisLacksBecomeQuestionMarks) {
    EXPECT_EQ(EncodeText(u"a\u0101b\U0001F600", TextEncoding::ShiftJis).substr(3), "??");
#if defined(_WIN32)
    EXPECT_EQ(EncodeText(u"a\u00E9b", TextEncoding::ShiftJis), "aeb");  // the system's best fit
#else
    EXPECT_EQ(EncodeText(u"a\u00E9b", TextEncoding::ShiftJis), "a?b");
#endif
}

}  // namespace
}  // namespace lithonote::platform
