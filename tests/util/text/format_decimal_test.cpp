/*
 * Checks that FormatDecimal rounds decimal text to a given number of places half away from zero,
 * working on the typed digits rather than a binary double, and that it returns nothing for text
 * that is not a plain, optionally signed decimal.
 */
#include "util/text/format_decimal.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/utf8.h"

namespace lithonote {
namespace {

TEST(FormatDecimal, RoundsTheTextsOwnDigitsHalfAwayFromZero) {
    struct Case {
        const char16_t* text;
        std::size_t decimals;
        std::optional<std::u16string> shown;
    };
    // As traced: 99.995 to two places carries through every digit to 100.00, -0.001 rounds to a
    // zero without a sign, a leading plus is accepted but not shown, and leading zeros of the
    // whole part are kept. Blanks, exponents, commas, doubled signs, a lone sign or point, and
    // full-width digits are all rejected.
    for (const auto& c : {
             Case{u"3", 2, u"3.00"},
             Case{u"2.675", 2, u"2.68"},  // a binary double would make it 2.67
             Case{u"2.674", 2, u"2.67"},
             Case{u"-2.675", 2, u"-2.68"},
             Case{u"99.995", 2, u"100.00"},
             Case{u"9.5", 0, u"10"},
             Case{u".5", 0, u"1"},
             Case{u"5.", 1, u"5.0"},
             Case{u"+1.25", 1, u"1.3"},
             Case{u"-0.001", 2, u"0.00"},  // a zero loses its sign
             Case{u"-0.4", 0, u"0"},
             Case{u"007.1", 1, u"007.1"},  // the whole part's digits as typed
             Case{u"1.23456", 4, u"1.2346"},
             Case{u"", 2, std::nullopt},
             Case{u"-", 2, std::nullopt},
             Case{u".", 2, std::nullopt},
             Case{u"1.2.3", 2, std::nullopt},
             Case{u" 1", 2, std::nullopt},
             Case{u"1e5", 2, std::nullopt},
             Case{u"1,5", 2, std::nullopt},
             Case{u"--1", 2, std::nullopt},
             Case{u"１", 2, std::nullopt},
         }) {
        // The trace names the input and the number of places, since a failure inside the loop
        // would otherwise not say which case broke.
        SCOPED_TRACE(platform::ToUtf8(c.text) + " to " + std::to_string(c.decimals));
        EXPECT_EQ(FormatDecimal(c.text, c.decimals), c.shown);
    }
}

}  // namespace
}  // namespace lithonote
