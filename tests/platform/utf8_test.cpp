/*
 * Checks the UTF-8 converters: a round trip through Japanese and a supplementary-plane character,
 * one exact encoding, and U+FFFD for invalid, truncated, overlong or surrogate-encoding bytes and
 * for an unpaired UTF-16 surrogate.
 */
#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace lithonote::platform {
namespace {

TEST(Utf8, RoundTripsJapaneseAndSupplementaryCharacters) {
    const std::u16string text = u"追加テキストデータ 𠮷 a";
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    EXPECT_EQ(ToUtf8(u"判定表"), "\xE5\x88\xA4\xE5\xAE\x9A\xE8\xA1\xA8");
}

TEST(Utf8, IllFormedInputBecomesReplacementCharacters) {
    EXPECT_EQ(FromUtf8("a\xFF"
                       "b"),
              u"a\uFFFDb");
    EXPECT_EQ(FromUtf8("\xE3\x81"), u"\uFFFD\uFFFD");            // truncated sequence
    EXPECT_EQ(FromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");            // overlong
    // Each of the three bytes gets its own U+FFFD rather than one for the whole sequence.
    EXPECT_EQ(FromUtf8("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // encoded surrogate
    EXPECT_EQ(ToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace lithonote::platform
