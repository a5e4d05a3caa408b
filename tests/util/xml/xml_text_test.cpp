/*
 * Tests of the XML reader and writer: Parse reads UTF-16 text, ParseUtf8 reads bytes, and
 * ParseUtf8Pieces reads bytes handed over in pieces by a callback. A failed parse adds one entry
 * to ErrorList and keeps the nodes it had already read. A parse can also fill a TParseStop that
 * says why and where it stopped and which elements were still open. ToText and WriteXmlText write
 * a tree back with a chosen indent and short or long empty elements. Further tests cover parsed
 * nodes that outlive their document, trees released on other threads, and the SplitTag and
 * CollapseBlanks helpers.
 */
#include "util/xml/xml_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/utf8.h"
#include "util/error/error_report.h"

namespace lithonote {
namespace {

// Returns the index-th top-level node; at() throws for a missing node, so the test fails instead
// of reading out of bounds.
const TDwXmlNode& Top(const TDwXmlDocument& document, std::size_t index) {
    return *document.Root.Children.at(index);
}

TEST(XmlParse, EmptyElementTagsWithAndWithoutBlank) {
    TDwXmlDocument document;
    // The third argument is kept as the document's Encoding, as the next line checks.
    ASSERT_TRUE(Parse(document, u"<a>1</a><b/><c /><d x='1'/>", 3));
    EXPECT_EQ(document.Encoding, 3);
    ASSERT_EQ(document.Root.Children.size(), 4u);
    EXPECT_EQ(Top(document, 0).Text, u"1");
    EXPECT_EQ(Top(document, 1).Name, u"b");
    EXPECT_TRUE(Top(document, 1).Children.empty());
    EXPECT_EQ(Top(document, 2).Name, u"c");
    // The blank in "<c />" does not belong to the name and leaves the attribute text empty; d
    // keeps its attribute text raw, quotes included.
    EXPECT_EQ(Top(document, 2).Attribute.Text, u"");
    EXPECT_EQ(Top(document, 3).Name, u"d");
    EXPECT_EQ(Top(document, 3).Attribute.Text, u"x='1'");
}

TEST(XmlParse, TextPiecesAreCollapsedTrimmedAndJoined) {
    TDwXmlDocument document;
    // Runs of blanks collapse and the ends are trimmed ("  x   y  " gives "x y"); text split
    // around a child is joined with nothing between ("xy"); and in d the inner line break is kept
    // while the leading CR LF and the trailing blank go.
    ASSERT_TRUE(Parse(document, u"<a>  x   y  </a><b>x<c/>y</b><d>\r\n p\t \tq\r\n r </d>", 1));
    EXPECT_EQ(Top(document, 0).Text, u"x y");
    EXPECT_EQ(Top(document, 1).Text, u"xy");
    EXPECT_EQ(Top(document, 2).Text, u"p\tq\r\n r");
}

TEST(XmlParse, CommentEndsAtItsFirstUnquotedCloseBracket) {
    TDwXmlDocument document;
    // The first '>' after "<!--" ends the comment, so "2 --" is read as text and the '>' that
    // follows is out of place.
    EXPECT_FALSE(Parse(document, u"<a><!-- 1 > 2 --></a>", 1));
    EXPECT_EQ(ErrorList().back().Message, u"予期しない位置に>が存在します");
    ASSERT_TRUE(Parse(document, u"<a><!-- it's --><b/></a>", 1));
    ASSERT_EQ(Top(document, 0).Children.size(), 1u);  // the quoted "-->" ended the comment
    EXPECT_EQ(Top(document, 0).Children[0]->Name, u"b");
}

TEST(XmlParse, QuotedCloseBracketStaysInTheAttributeText) {
    TDwXmlDocument document;
    // A '>' inside double quotes and a '<' inside single quotes are kept in the attribute text and
    // do not end the tag.
    ASSERT_TRUE(Parse(document, u"<a x=\"1>0\" y='<'>t</a>", 1));
    EXPECT_EQ(Top(document, 0).Attribute.Text, u"x=\"1>0\" y='<'");
    EXPECT_EQ(Top(document, 0).Text, u"t");
}

TEST(XmlParse, DeclarationAndProcessingInstructionAndDoctype) {
    TDwXmlDocument document;
    ASSERT_TRUE(Parse(document,
                      u"<?xml version=\"1.0\" encoding=\"UTF-16\" ?>\r\n<?target?>"
                      u"<!DOCTYPE a SYSTEM \"a.dtd\"><a/>",
                      1));
    // Four top-level nodes: the xml declaration, the target instruction, the DOCTYPE and a.
    ASSERT_EQ(document.Root.Children.size(), 4u);
    EXPECT_EQ(Top(document, 0).NodeType, kXmlProcessingInstruction);
    EXPECT_EQ(Top(document, 0).Name, u"xml");
    // The blank before "?>" is trimmed from the attribute text.
    EXPECT_EQ(Top(document, 0).Attribute.Text, u"version=\"1.0\" encoding=\"UTF-16\"");
    EXPECT_EQ(Top(document, 1).Name, u"target");
    EXPECT_EQ(Top(document, 1).NodeType, kXmlProcessingInstruction);
    EXPECT_EQ(Top(document, 2).NodeType, kXmlDeclaration);
    EXPECT_EQ(Top(document, 2).Name, u"DOCTYPE");
    EXPECT_EQ(Top(document, 2).Attribute.Text, u"a SYSTEM \"a.dtd\"");
    std::u16string text;
    // On output, each top-level node goes on a line ending in CR LF, the instruction has no blank
    // before "?>", and with short empties on, a is written as "<a />".
    ToText(document, text, u"  ", true);
    EXPECT_EQ(text,
              u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<?target?>\r\n"
              u"<!DOCTYPE a SYSTEM \"a.dtd\">\r\n<a />\r\n");
}

struct UnescapeCase {
    const char16_t* text;
    const char16_t* expected;
};

class Unescape : public ::testing::TestWithParam<UnescapeCase> {};

TEST_P(Unescape, DecodesInOnePass) {
    EXPECT_EQ(UnescapeXmlText(GetParam().text), GetParam().expected);
}

// Every replaced reference is final: "&amp;lt;" gives "&lt;", not "<". Numeric references and
// unknown names stay as written. A named reference with no ';' is still decoded when another
// character follows ("&ltx" gives "<x"), but not at the very end of the text ("a&lt", "&apos" and
// "&amp" stay).
INSTANTIATE_TEST_SUITE_P(
    References, Unescape,
    ::testing::Values(UnescapeCase{u"&amp;lt;", u"&lt;"}, UnescapeCase{u"&amp;;", u"&;"},
                      UnescapeCase{u"&#60;&#x3C;", u"&#60;&#x3C;"},
                      UnescapeCase{u"&lt;&gt;&apos;&quot;", u"<>'\""}, UnescapeCase{u"&ltx", u"<x"},
                      UnescapeCase{u"a&lt", u"a&lt"}, UnescapeCase{u"&", u"&"},
                      UnescapeCase{u"&x;", u"&x;"}, UnescapeCase{u"&apos", u"&apos"},
                      UnescapeCase{u"&amp", u"&amp"}));

struct ErrorCase {
    const char16_t* text;
    const char16_t* message;
};

class ParseError : public ::testing::TestWithParam<ErrorCase> {};

// A failed parse adds exactly one error entry, and that entry's Second is empty.
TEST_P(ParseError, RecordsItsMessageAndKeepsWhatWasRead) {
    TDwXmlDocument document;
    const std::size_t before = ErrorList().size();
    EXPECT_FALSE(Parse(document, GetParam().text, 1));
    ASSERT_EQ(ErrorList().size(), before + 1);
    EXPECT_EQ(ErrorList().back().Message, GetParam().message);
    EXPECT_TRUE(ErrorList().back().Second.empty());
}

TEST(XmlParse, AFailedParseKeepsTheNodesReadSoFar) {
    TDwXmlDocument document;
    // "</a>" fails to match the open c, but a and both of its children stay in the tree.
    EXPECT_FALSE(Parse(document, u"<a><b>x</b><c></a>", 1));
    ASSERT_EQ(document.Root.Children.size(), 1u);
    ASSERT_EQ(Top(document, 0).Children.size(), 2u);
    EXPECT_EQ(Top(document, 0).Children[0]->Text, u"x");
}

// The cases are an unclosed quote inside a tag, a '>' in text, an end tag that names another
// element (its name goes in the message, a or x), and an end tag with no name, or one that comes
// after the root is closed.
INSTANTIATE_TEST_SUITE_P(Messages, ParseError,
                         ::testing::Values(ErrorCase{u"<a><b x='>", u"タグが閉じていません"},
                                           ErrorCase{u"<a>1 > 0</a>",
                                                     u"予期しない位置に>が存在します"},
                                           ErrorCase{u"<a><b></a>", u"終了タグが一致しません(a)"},
                                           ErrorCase{u"</x>", u"終了タグが一致しません(x)"},
                                           ErrorCase{u"</>", u"XMLのネスト構造が異常です"},
                                           ErrorCase{u"<a></a></>", u"XMLのネスト構造が異常です"}));

TEST(XmlParse, OpenElementsAtTheEndStayAndTrailingTextIsLost) {
    TDwXmlDocument document;
    // A parse that ends with a still open succeeds. The blanks around "lead" are trimmed into
    // Root.Text, and "tail", read after b closed, does not reach a's Text.
    ASSERT_TRUE(Parse(document, u" lead <a><b>x</b>tail", 1));
    EXPECT_EQ(document.Root.Text, u"lead");
    ASSERT_EQ(Top(document, 0).Children.size(), 1u);
    EXPECT_EQ(Top(document, 0).Text, u"");
}

// Where a parse stopped and why, and the elements it left open: read from UTF-16 text and from
// the same text in UTF-8, lines ending at CR LF, CR or LF, columns counting characters.
struct StopCase {
    // Used as the instantiated test's name suffix.
    const char* name = "";
    std::u16string text{};
    // None means the parse is expected to succeed.
    TParseStopKind kind = TParseStopKind::None;
    // Line and column where the parse stopped.
    TParsePlace place{};
    // The end tag that was read.
    std::u16string end_tag{};
    // The element that was open when the parse stopped.
    std::u16string current{};
    // How many elements were still open.
    std::size_t open_count = 0;
    // The outermost open element and where it began.
    std::u16string outermost{};
    TParsePlace outermost_place{};
};

// Gives gtest the case's own name for each instantiation, so a failure names the case rather than
// an index.
std::string PrintStopCase(const ::testing::TestParamInfo<StopCase>& info) {
    return info.param.name;
}

class ParseStop : public ::testing::TestWithParam<StopCase> {};

void ExpectStop(const StopCase& c, bool parsed, const TParseStop& stop) {
    // A parse returns true exactly when no stop kind is expected.
    EXPECT_EQ(parsed, c.kind == TParseStopKind::None);
    EXPECT_EQ(stop.kind, c.kind);
    EXPECT_EQ(stop.place.line, c.place.line);
    EXPECT_EQ(stop.place.column, c.place.column);
    EXPECT_EQ(stop.end_tag, c.end_tag);
    EXPECT_EQ(stop.current, c.current);
    EXPECT_EQ(stop.open_count, c.open_count);
    EXPECT_EQ(stop.outermost, c.outermost);
    EXPECT_EQ(stop.outermost_place.line, c.outermost_place.line);
    EXPECT_EQ(stop.outermost_place.column, c.outermost_place.column);
}

TEST_P(ParseStop, SaysWhereAndWhy) {
    const StopCase& c = GetParam();
    TDwXmlDocument document;
    TParseStop stop;
    // Encoding 1 for UTF-16, then the same text as UTF-8 with encoding 3; both must give the same
    // stop.
    ExpectStop(c, Parse(document, c.text, 1, &stop), stop);
    const std::string bytes = platform::ToUtf8(c.text);
    stop.place = {9, 9};  // each parse starts the stop anew
    const std::optional<bool> parsed = ParseUtf8(document, bytes, 3, &stop);
    // Each of these texts must give ParseUtf8 a result rather than no value.
    ASSERT_TRUE(parsed.has_value());
    ExpectStop(c, *parsed, stop);
}

using enum TParseStopKind;
INSTANTIATE_TEST_SUITE_P(
    Stops, ParseStop,
    ::testing::Values(
        StopCase{.name = "WholeAndClosed", .text = u"<a><b>x</b></a>\r\n"},
        StopCase{.name = "EndTagOfAnother",
                 .text = u"<a><b></a>",
                 .kind = EndTagMismatch,
                 .place = {1, 7},
                 .end_tag = u"a",
                 .current = u"b",
                 .open_count = 2,
                 .outermost = u"a",
                 .outermost_place = {1, 1}},
        StopCase{.name = "EndTagAtTheTop",
                 .text = u"<?xml?>\n</x>",
                 .kind = EndTagMismatch,
                 .place = {2, 1},
                 .end_tag = u"x"},
        StopCase{.name = "EndTagClosingTheRoot",
                 .text = u"<a></a></>",
                 .kind = BrokenNesting,
                 .place = {1, 8}},
        StopCase{.name = "CloseBracketInText",
                 .text = u"<r>\r\n<b>\r\n  x > y</b></r>",
                 .kind = UnexpectedClose,
                 .place = {3, 5},
                 .current = u"b",
                 .open_count = 2,
                 .outermost = u"r",
                 .outermost_place = {1, 1}},
        // Lines end at LF, CR and CR LF alike; 日本語 and 𠮷 are a column each.
        StopCase{.name = "EndsInsideATag",
                 .text = u"<r>\n<日本>x</日本>\r 𠮷日本語<c x='1>",
                 .kind = TagNotClosed,
                 .place = {3, 6},
                 .current = u"r",
                 .open_count = 1,
                 .outermost = u"r",
                 .outermost_place = {1, 1}},
        StopCase{
            .name = "ElementsLeftOpen",
            .text = u"<?xml version=\"1.0\"?>\r\n<!-- c -->\r\n  <a>\r\n<b>x</b>\r\n<c><d/>\r\n",
            .open_count = 2,
            .outermost = u"a",
            .outermost_place = {3, 3}}),
    PrintStopCase);

// Pieces of a text that move under the parse: what stopped it and which elements were open,
// without a place.
TEST(XmlParse, PiecesSayWhatStoppedTheParseButNotWhere) {
    TDwXmlDocument document;
    // Appended: GCC 12 at -O3 warns of a copy out of bounds in "..." + std::string(...).
    std::string bytes = "<?xml version=\"1.0\"?>\r\n<a>\r\n";
    // Ten thousand x's make the text run across about a hundred pieces of 100 bytes.
    bytes.append(10000, 'x');
    bytes += "<b>";
    std::string pieces = bytes.substr(0, 100);
    std::size_t given = 100;
    // Appends up to 100 more bytes and returns false once every byte has been handed over.
    const std::function<bool(std::string&)> read = [&](std::string& to) {
        if (given == bytes.size()) {
            return false;
        }
        const std::size_t size = std::min<std::size_t>(100, bytes.size() - given);
        to += bytes.substr(given, size);
        given += size;
        return true;
    };
    TParseStop stop;
    // Still true, with a and the final b open (open_count 2).
    ASSERT_EQ(ParseUtf8Pieces(document, pieces, read, 3, &stop), true);
    EXPECT_EQ(stop.kind, TParseStopKind::None);
    EXPECT_EQ(stop.open_count, 2u);
    EXPECT_EQ(stop.outermost, u"a");
    // A line of 0 shows that pieces give no place.
    EXPECT_EQ(stop.outermost_place.line, 0u);
}

TEST(XmlParse, OnlyBlankOrTabEndsAName) {
    TDwXmlDocument document;
    // CR LF does not end a name, so the name takes in "\r\nx='1'", and the end tag written the
    // same way matches it.
    ASSERT_TRUE(Parse(document, u"<a\r\nx='1'>t</a\r\nx='1'>", 1));
    EXPECT_EQ(Top(document, 0).Name, u"a\r\nx='1'");
}

TEST(XmlParse, ReplacesTheTopLevelNodes) {
    TDwXmlDocument document;
    ASSERT_TRUE(Parse(document, u"<a/><b/>", 1));
    // A second parse replaces all the top-level nodes and the Encoding.
    ASSERT_TRUE(Parse(document, u"<c/>", 5));
    ASSERT_EQ(document.Root.Children.size(), 1u);
    EXPECT_EQ(Top(document, 0).Name, u"c");
    EXPECT_EQ(document.Encoding, 5);
}

TEST(XmlWrite, IndentsEscapesTextAndWritesEmptyElementsShort) {
    TDwXmlDocument document;
    // AddChild returns the new child, so it can be filled or given children of its own.
    TDwXmlNode* a = document.Root.AddChild(u"a");
    a->AddChild(u"b")->Text = u"x<y";
    a->AddChild(u"c");
    std::u16string text;
    EXPECT_TRUE(ToText(document, text, u"  ", true));
    EXPECT_EQ(text, u"<a>\r\n  <b>x&lt;y</b>\r\n  <c />\r\n</a>\r\n");
    // ToText keeps the indent unit and the short-empty flag it was given on the document.
    EXPECT_EQ(document.IndentUnit, u"  ");
    EXPECT_TRUE(document.CompactEmpty);
    // With false, an empty element is written as a start and end tag pair; lines still end in CR
    // LF.
    ToText(document, text, u"\t", false);
    EXPECT_EQ(text, u"<a>\r\n\t<b>x&lt;y</b>\r\n\t<c></c>\r\n</a>\r\n");
}

TEST(XmlWrite, TextOfAnElementWithChildrenGoesOnItsOwnLine) {
    TDwXmlDocument document;
    TDwXmlNode* a = document.Root.AddChild(u"a");
    // Text and attribute text are set directly, with characters the writer handles differently.
    a->Text = u"'&\"";
    a->Attribute.Text = u"k=\"&<\"";
    a->AddChild(u"b<")->AddChild(u"c");
    std::u16string text;
    ToText(document, text, u"  ", true);
    // Text goes on its own indented line with ', & and " escaped; the attribute text and the name
    // b< are written as they stand.
    EXPECT_EQ(text,
              u"<a k=\"&<\">\r\n  &apos;&amp;&quot;\r\n  <b<>\r\n    <c />\r\n  </b<>\r\n</a>\r\n");
}

TEST(XmlWrite, ParsingTheWritersOutputGivesTheSameLayoutBack) {
    // The text is laid out the way the writer writes it, so parse then write gives it back
    // unchanged; "&amp;" is decoded on reading and escaped again on writing.
    const std::u16string text =
        u"<判定表テーブル>\r\n  <定義リスト_定義>\r\n    <定義_シンボル>A</定義_シンボル>\r\n"
        u"    <定義_説明>砂 &amp; 礫</定義_説明>\r\n  </定義リスト_定義>\r\n"
        u"  <定義リスト_定義>\r\n    <定義_シンボル />\r\n    <定義_説明 />\r\n"
        u"  </定義リスト_定義>\r\n</判定表テーブル>\r\n";
    TDwXmlDocument document;
    ASSERT_TRUE(Parse(document, text, 1));
    std::u16string written;
    ToText(document, written, u"  ", true);
    EXPECT_EQ(written, text);
}

TEST(XmlWrite, PiecesEndWithLinesAndMakeTheWholeText) {
    TDwXmlDocument document;
    TDwXmlNode* top = document.Root.AddChild(u"a");
    for (int i = 0; i < 50; ++i) {
        top->AddChild(u"b")->Text = u"x\ny<";
    }
    std::u16string whole;
    ToText(document, whole, u"  ", true);
    std::u16string out;
    std::vector<std::u16string> pieces;
    // The callback copies each piece and clears it, so pieces joined in order repeat no text.
    WriteXmlText(document, out, u"  ", true, 64, [&pieces](std::u16string& piece) {
        pieces.push_back(piece);
        piece.clear();
    });
    ASSERT_GT(pieces.size(), 10u);
    std::u16string joined;
    for (const auto& piece : pieces) {
        // Each piece ends at a line break, never partway through a line.
        EXPECT_TRUE(piece.ends_with(u"\r\n"));
        joined += piece;
    }
    EXPECT_EQ(joined, whole);
    EXPECT_EQ(document.IndentUnit, u"  ");
}

// Parsed nodes share memory blocks; one still held keeps what it needs when the rest goes.
TEST(XmlParse, AParsedNodeHeldElsewhereOutlivesItsDocument) {
    std::shared_ptr<TDwXmlNode> kept;
    // watched holds no ownership, so it shows whether row 0 was freed.
    std::weak_ptr<TDwXmlNode> watched;
    {
        std::u16string text;
        for (int i = 0; i < 2000; ++i) {
            text += u"<row><name>long enough name " +
                    std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u"</name></row>";
        }
        TDwXmlDocument document;
        ASSERT_TRUE(Parse(document, u"<top>" + text + u"</top>", 1));
        kept = document.Root.Children[0]->Children[1000];
        watched = document.Root.Children[0]->Children[0];
        // The second parse drops the first tree, and kept is the only holder left of row 1000.
        ASSERT_TRUE(Parse(document, u"<other/>", 1));  // the first tree goes
    }
    EXPECT_TRUE(watched.expired());
    ASSERT_EQ(kept->Children.size(), 1u);
    // Row 1000 gets letter 'a' + 1000 % 26 = 'a' + 12, which is 'm'.
    EXPECT_EQ(kept->Children[0]->Text, u"long enough name m");
    // The child's Parent still points at the kept row after the document is gone.
    EXPECT_EQ(kept->Children[0]->Parent, kept.get());
    kept.reset();
}

// The largest blocks a tree frees wait for the next parse. Trees made on some threads and
// released on others, while those parse on, each come out whole: no block serves two trees.
TEST(XmlParse, TreesReleasedOnOtherThreadsLeaveTheirBlocksToTheNextParses) {
    // Writes a number's decimal digits as UTF-16.
    const auto number = [](std::size_t value) {
        const std::string digits = std::to_string(value);
        return std::u16string(digits.begin(), digits.end());
    };
    const auto text_of = [&number](int tree) {
        std::u16string text = u"<top>";
        for (int i = 0; i < 1500; ++i) {
            text += u"<row><name>tree " + number(static_cast<std::size_t>(tree)) + u" row " +
                    number(static_cast<std::size_t>(i)) + u"</name></row>";
        }
        return text + u"</top>";
    };
    // True when the tree has 1500 rows, each named row, whose child text is "tree T row i".
    const auto intact = [&number](const TDwXmlDocument& document, int tree) {
        const auto& rows = document.Root.Children.at(0)->Children;
        if (rows.size() != 1500) {
            return false;
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::u16string expected =
                u"tree " + number(static_cast<std::size_t>(tree)) + u" row " + number(i);
            if (rows[i]->Name != u"row" || rows[i]->Children.at(0)->Text != expected) {
                return false;
            }
        }
        return true;
    };
    constexpr int kThreads = 4;
    std::vector<std::unique_ptr<TDwXmlDocument>> held(kThreads);
    for (int round = 0; round < 6; ++round) {
        // The documents from the round before are moved out so the threads of this round can
        // release them.
        std::vector<std::unique_ptr<TDwXmlDocument>> previous = std::move(held);
        held.clear();
        held.resize(kThreads);
        std::vector<std::thread> threads;
        // An int for each thread rather than std::vector<bool>, whose elements share bytes, so
        // concurrent writes to different threads' results would race.
        std::vector<int> whole(kThreads, 0);
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                // Each thread lets go of the tree another one made in the round before.
                if (!previous.empty()) {
                    // Thread t releases the tree made by thread (t + 1) % 4, so every tree is
                    // freed on another thread. In round 0 every entry is null, and each reset does
                    // nothing.
                    previous[static_cast<std::size_t>((t + 1) % kThreads)].reset();
                }
                auto document = std::make_unique<TDwXmlDocument>();
                // A tree number unique across rounds; for example, round 2, thread 1 gives 9.
                const int tree = round * kThreads + t;
                whole[static_cast<std::size_t>(t)] =
                    Parse(*document, text_of(tree), 1) && intact(*document, tree);
                // Each thread writes only its own element of held.
                held[static_cast<std::size_t>(t)] = std::move(document);
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        for (int t = 0; t < kThreads; ++t) {
            EXPECT_TRUE(whole[static_cast<std::size_t>(t)]) << "round " << round << " thread " << t;
            // The held trees are checked again after every thread of the round has finished, so
            // damage done by a later parse would show here.
            EXPECT_TRUE(intact(*held[static_cast<std::size_t>(t)], round * kThreads + t));
        }
    }
}

TEST(XmlSplitTag, NameAndTrimmedAttributeText) {
    // A tab ends the name, and the blank before '>' is trimmed from the attribute.
    EXPECT_EQ(SplitTag(u"<a\tx='1' >").Name, u"a");
    EXPECT_EQ(SplitTag(u"<a\tx='1' >").Attribute, u"x='1'");
    EXPECT_EQ(SplitTag(u"</b>").Name, u"b");
    // SplitTag keeps the slash of an empty-element tag in the name.
    EXPECT_EQ(SplitTag(u"<b/>").Name, u"b/");
    EXPECT_EQ(SplitTag(u"<>").Name, u"");
    // Runs of blanks and tabs become one blank, and both ends are trimmed, CR LF included.
    EXPECT_EQ(CollapseBlanks(u" \t a  \t b \r\n"), u"a b");
}

}  // namespace
}  // namespace lithonote
