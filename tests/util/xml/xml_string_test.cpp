/*
 * Tests of TDwXmlString, the string type the parsed tree uses for names, attribute texts and
 * texts. A default string is empty and equal to u"", and building one from a std::u16string copies
 * the characters in. Copies share one block of characters, while assignment, appending and moving
 * give the target characters of its own. Equal names read in one parse share a single string,
 * whether the text came as UTF-16, UTF-8 or UTF-8 in pieces. Strings and nodes a caller keeps stay
 * readable after their document is destroyed, and can be released in any order.
 */
#include "util/xml/xml_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "util/xml/xml_node.h"
#include "util/xml/xml_text.h"

namespace lithonote {
namespace {

TEST(XmlString, EmptyIsANullStringAndTextIsCopiedIn) {
    const TDwXmlString empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_EQ(empty, u"");
    EXPECT_EQ(TDwXmlString(u""), empty);

    std::u16string source = u"標準貫入試験";
    TDwXmlString string(source);
    // Changing the source after construction leaves the string unchanged, which shows it holds its
    // own copy.
    source[0] = u'X';
    EXPECT_EQ(string, u"標準貫入試験");
    EXPECT_EQ(string.size(), 6u);
    EXPECT_EQ(string.back(), u'験');
    EXPECT_EQ(string.str(), std::u16string(u"標準貫入試験"));
    // Read as the standard strings the field used to be.
    const std::u16string copied = string;
    const std::u16string_view viewed = string;
    EXPECT_EQ(copied, u"標準貫入試験");
    // The view points into the string's own characters: converting to a view copies nothing.
    EXPECT_EQ(viewed.data(), string.data());
}

TEST(XmlString, CopiesShareTheCharactersAndAssignmentMakesNewOnes) {
    TDwXmlString a(u"深度");
    TDwXmlString b = a;
    // A copy points at the same characters as the string it came from.
    EXPECT_EQ(a.data(), b.data());
    // Assignment gives a new characters, so b, which shared the old ones, still reads 深度.
    a = u"下端深度";
    EXPECT_EQ(b, u"深度");
    EXPECT_EQ(a, u"下端深度");
    a += u"_1";
    EXPECT_EQ(a, u"下端深度_1");
    // The view points into a's own characters; substr(2) drops 下端 from 下端深度_1, and the assignment
    // still gives 深度_1.
    a = a.view().substr(2);  // from its own characters
    EXPECT_EQ(a, u"深度_1");
    TDwXmlString moved = std::move(a);
    EXPECT_TRUE(a.empty());  // NOLINT: a moved-from string is empty
    EXPECT_EQ(moved, u"深度_1");
}

// One comparison case: whether a equals b, and whether a sorts before b.
struct Comparison {
    const char16_t* a;
    const char16_t* b;
    bool equal;
    bool less;
};

TEST(XmlString, ComparesAsItsCharactersFromEitherSide) {
    // "" sorts before "a", and "ab" after "a", so a longer string that starts with the shorter one
    // is neither equal nor less.
    const Comparison cases[] = {
        {u"a", u"a", true, false},   {u"a", u"b", false, true},           {u"", u"a", false, true},
        {u"ab", u"a", false, false}, {u"データ", u"データ", true, false},
    };
    for (const Comparison& c : cases) {
        const TDwXmlString a(c.a);
        const std::u16string b = c.b;
        EXPECT_EQ(a == b, c.equal) << std::string(a.view().begin(), a.view().end());
        EXPECT_EQ(b == a, c.equal);
        EXPECT_EQ(a != std::u16string_view(b), !c.equal);
        // A bare char16_t pointer on the left is compared as its characters, as a std::u16string
        // would be.
        EXPECT_EQ(c.b != a, !c.equal);
        EXPECT_EQ(a == TDwXmlString(b), c.equal);
        EXPECT_EQ(a < TDwXmlString(b), c.less);
    }
}

TEST(XmlString, EqualNamesOfAParseShareOneString) {
    enum class Read { Utf16, Utf8, Utf8InPieces };
    for (const Read read : {Read::Utf16, Read::Utf8, Read::Utf8InPieces}) {
        TDwXmlDocument document;
        // Two rows share the name 行 and the attribute text k='1'; the third has the same name and
        // no attributes.
        const std::string bytes = "<a><行 k='1'/><行 k='1'/><行/></a>";
        if (read == Read::Utf8) {
            ASSERT_EQ(ParseUtf8(document, bytes, 3), true);
        } else if (read == Read::Utf8InPieces) {
            // The first piece is "<a>"; the next three bytes are "<" and the first two of the
            // three bytes of 行, so a piece boundary falls inside a character.
            std::size_t given = 3;
            std::string held = bytes.substr(0, given);
            const std::function<bool(std::string&)> next = [&](std::string& to) {
                // Takes at most three more bytes and returns false once none are left.
                const std::size_t more = std::min<std::size_t>(3, bytes.size() - given);
                to.append(bytes, given, more);
                given += more;
                return more > 0;
            };
            ASSERT_EQ(ParseUtf8Pieces(document, held, next, 3), true);
        } else {
            ASSERT_TRUE(Parse(document, u"<a><行 k='1'/><行 k='1'/><行/></a>", 1));
        }
        const auto& rows = document.Root.Children.at(0)->Children;
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0]->Name, u"行");
        // Equal pointers show that equal names, and equal attribute texts, share one string rather
        // than holding equal copies.
        EXPECT_EQ(rows[0]->Name.data(), rows[2]->Name.data());
        EXPECT_EQ(rows[0]->Attribute.Text.data(), rows[1]->Attribute.Text.data());
        EXPECT_TRUE(rows[2]->Attribute.Text.empty());
    }
}

// Whatever a caller keeps of a parsed tree stays readable once the document is gone, and the
// rest goes in any order (the sanitizers see a block freed too early).
TEST(XmlString, ParsedStringsLiveAsLongAsTheirHolders) {
    std::u16string text = u"<a>";
    // Row r has depth text "d.50", where d is r % 10, and data text "砂礫 " followed by r % 7 x's;
    // for example row 12 gives "砂礫 xxxxx".
    for (std::size_t row = 0; row < 2000; ++row) {
        text += u"<データ><データ_下端深度>" +
                std::u16string(1, static_cast<char16_t>(u'0' + row % 10)) +
                u".50</データ_下端深度><データ_データ>砂礫 " + std::u16string(row % 7, u'x') +
                u"</データ_データ></データ>";
    }
    text += u"<long>" + std::u16string(5000, u'長') + u"</long></a>";
    std::vector<std::shared_ptr<TDwXmlNode>> rows;
    TDwXmlString name;
    TDwXmlString moved_name;
    TDwXmlString long_text;
    TDwXmlString depth_text;
    TDwXmlString moved_text;
    {
        TDwXmlDocument document;
        ASSERT_TRUE(Parse(document, text, 1));
        const TDwXmlNode& a = *document.Root.Children.at(0);
        ASSERT_EQ(a.Children.size(), 2001u);
        // Every row except the last child, which is the <long> element.
        rows.assign(a.Children.begin(), a.Children.end() - 1);
        name = a.Children[7]->Children[0]->Name;
        long_text = a.Children.back()->Text;
        // A name moved out of its node stays in the node too, and the moved one holds its own.
        moved_name = std::move(a.Children[9]->Children[1]->Name);
        EXPECT_EQ(a.Children[9]->Children[1]->Name, u"データ_データ");
        // So for a text made beside its node; a text replaced goes without the node.
        depth_text = a.Children[11]->Children[0]->Text;
        moved_text = std::move(a.Children[12]->Children[1]->Text);
        EXPECT_EQ(a.Children[12]->Children[1]->Text, u"砂礫 xxxxx");
        a.Children[13]->Children[0]->Text = u"3.50";
    }
    // The document is gone by this point; each string read here is kept alive only by its holder.
    EXPECT_EQ(depth_text, u"1.50");
    EXPECT_EQ(moved_text, u"砂礫 xxxxx");
    EXPECT_EQ(moved_name, u"データ_データ");
    EXPECT_EQ(name, u"データ_下端深度");
    EXPECT_EQ(long_text.size(), 5000u);
    EXPECT_EQ(long_text.front(), u'長');
    // The rows are released in a shuffled order with a fixed seed, so blocks shared between rows
    // are freed in an order unrelated to the parse.
    std::shuffle(rows.begin(), rows.end(), std::mt19937(7));
    while (!rows.empty()) {
        const TDwXmlNode& row = *rows.back();
        EXPECT_EQ(row.Children.at(1)->Name, u"データ_データ");
        // Drops the first character, which varies with the row, and checks the rest.
        EXPECT_EQ(row.Children.at(0)->Text.view().substr(1), u".50");
        rows.pop_back();
    }
    // Releasing every row leaves the name strings taken from them still readable.
    EXPECT_EQ(name, u"データ_下端深度");
    EXPECT_EQ(moved_name, u"データ_データ");
}

}  // namespace
}  // namespace lithonote
