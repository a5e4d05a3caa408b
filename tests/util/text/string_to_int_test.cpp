/*
 * Checks that integer parsing of UTF-16 text accepts only an optional sign followed by ASCII
 * digits within the signed 32-bit range, and that TrimControls strips control characters and
 * blanks from both ends.
 */
#include "util/text/string_to_int.h"

#include <gtest/gtest.h>

#include <optional>

namespace lithonote {
namespace {

TEST(TryStrToInt, TakesASignAndDigitsThatFitThirtyTwoBits) {
    struct Case {
        const char16_t* text;
        std::optional<std::int32_t> value;
    };
    // The range limits are exact: 2147483647 and -2147483648 parse, and one step beyond either
    // fails. The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // in int before it is negated.
    for (const auto& c :
         {Case{u"0", 0}, Case{u"+17", 17}, Case{u"-17", -17}, Case{u"007", 7},
          Case{u"2147483647", 2147483647}, Case{u"-2147483648", -2147483647 - 1},
          Case{u"2147483648", std::nullopt}, Case{u"-2147483649", std::nullopt},
          Case{u"", std::nullopt}, Case{u"-", std::nullopt}, Case{u" 1", std::nullopt},
          Case{u"1 ", std::nullopt}, Case{u"0x10", std::nullopt}, Case{u"1,000", std::nullopt},
          Case{u"１", std::nullopt}}) {
        SCOPED_TRACE(::testing::PrintToString(std::u16string(c.text)));
        EXPECT_EQ(TryStrToInt(c.text), c.value);
    }
}

TEST(StrToInt, RaisesTheConversionErrorForTextThatIsNoInteger) {
    EXPECT_EQ(StrToInt(u"-42"), -42);
    // StrToInt is the throwing form: for text such as "4.2" it raises EConvertError rather than
    // returning a value.
    EXPECT_THROW(StrToInt(u"4.2"), EConvertError);
}

TEST(TrimControls, RemovesCharactersUpToBlankFromBothEnds) {
    EXPECT_EQ(TrimControls(u"\t 12\r\n"), u"12");
    EXPECT_EQ(TrimControls(u" a b "), u"a b");
    // U+3000 lies above the blank, so it is kept at both ends.
    EXPECT_EQ(TrimControls(u"\u3000x\u3000"), u"\u3000x\u3000");  // not a control character
    // Both the blanks and the \x01 between them are trimmed, so nothing is left.
    EXPECT_EQ(TrimControls(u" \x01 "), u"");
}

}  // namespace
}  // namespace lithonote
