#include "ui/model/grid_text.h"

#include <gtest/gtest.h>

#include "platform/utf8.h"

namespace lithonote::ui {
namespace {

TEST(GridText, ClipboardTextsBecomeRowsOfCells) {
    struct Case {
        std::u16string text;
        TGridTextRows rows;
    };
    const Case cases[] = {
        {u"", {}},
        {u"a", {{u"a"}}},
        {u"a\tb", {{u"a", u"b"}}},
        {u"a\r\nb\r\n", {{u"a"}, {u"b"}}},  // the last line end starts no row
        {u"a\nb", {{u"a"}, {u"b"}}},        // a line feed alone ends a row too
        {u"\n", {{u""}}},
        {u"\r\n\r\n", {{u""}, {u""}}},
        {u"a\r\tb\r\n", {{u"a\r", u"b"}}},  // a carriage return inside a row is its text
        {u"\t\t", {{u"", u"", u""}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseGridText(c.text), c.rows) << platform::ToUtf8(c.text);
    }
}

TEST(GridText, RowsAreWrittenWithTabsAndCrLfAndReadBackAlike) {
    const TGridTextRows rows = {{u"1.00", u"○"}, {u"", u"×"}, {u"2.50", u""}};
    EXPECT_EQ(GridText(rows), u"1.00\t○\r\n\t×\r\n2.50\t\r\n");
    EXPECT_EQ(ParseGridText(GridText(rows)), rows);
    EXPECT_EQ(GridText({}), u"");
}

}  // namespace
}  // namespace lithonote::ui
