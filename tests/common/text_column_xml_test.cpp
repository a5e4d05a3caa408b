/*
 * Tests converting a text column between its object and the host's XML tree. BuildTextColumnXml
 * adds a column element under a node and returns the number of rows written; ReadTextColumnXml
 * reads the element back and returns the number of rows read; the definition-row helpers append or
 * read symbol-table entries under any node. The HostXml fixture wraps the given markup in a
 * document element and hands that element to the tests. Further cases cover depth-text conversion,
 * skipped rows, what repeated reads accumulate, refused objects and null nodes, and the
 * child-search cursor.
 */
#include "common/text_column_xml.h"

#include <gtest/gtest.h>

#include "common/text_column_data.h"
#include "util/xml/xml_text.h"

namespace lithonote {
namespace {

// A host document whose document element holds the given XML.
class HostXml : public ::testing::Test {
  protected:
    // Returns the document element itself; at() throws if parsing left the root without children,
    // rather than handing back an invalid pointer.
    TDwXmlNode* Boring(std::u16string_view inner) {
        EXPECT_TRUE(Parse(document, u"<ボーリング>" + std::u16string(inner) + u"</ボーリング>", 1));
        return document.Root.Children.at(0).get();
    }
    TDwXmlDocument document;
    TTextColumnData data;
};

// A new object writes a self-closing header and definition list and no data list; the result 0 is
// its row count.
TEST_F(HostXml, BuildOfANewObjectWritesHeaderAndEmptyTableOnly) {
    TDwXmlNode* boring = Boring(u"");
    EXPECT_EQ(BuildTextColumnXml(boring, &data), 0);
    std::u16string text;
    ToText(document, text, u"  ", true);
    EXPECT_EQ(text,
              u"<ボーリング>\r\n  <追加テキストデータ>\r\n    <ヘッダー />\r\n"
              u"    <定義リスト />\r\n  </追加テキストデータ>\r\n</ボーリング>\r\n");
}

// The header with XML specials round-trips. The depth 12.345 (1234500) is written cut to two
// decimals, so it reads back as 1234000, or 12.34; rounding would have given 1235000. Depths read
// from text carry kKindWordFromText, a null depth stays null and -2.5 is unchanged.
TEST_F(HostXml, BuildThenGetGivesTheSameDataWithDepthsCutToTwoDecimals) {
    data.Header = u"判定 <A&B>";
    data.SymbolTable.AddRow().Symbol = u"○";
    data.SymbolTable.Row(0).Comment = u"良好";
    data.SymbolTable.AddRow();
    data.AddRow().Depth = TDepth(1234500);  // 12.345 m
    data.Row(0).Text = u"○";
    data.AddRow().Text = u"×";              // undefined depth
    data.AddRow().Depth = TDepth(-250000);  // -2.5 m
    TDwXmlNode* boring = Boring(u"");
    ASSERT_EQ(BuildTextColumnXml(boring, &data), 3);

    TTextColumnData read;
    ASSERT_EQ(ReadTextColumnXml(boring, &read), 3);
    EXPECT_EQ(read.Header, data.Header);
    ASSERT_EQ(read.SymbolTable.RowCount(), 2u);
    EXPECT_EQ(read.SymbolTable.Row(0).Symbol, u"○");
    EXPECT_EQ(read.SymbolTable.Row(0).Comment, u"良好");
    EXPECT_EQ(read.SymbolTable.Row(1).Symbol, u"");
    EXPECT_EQ(read.Row(0).Depth.ScaledValue, 1234000);
    EXPECT_EQ(read.Row(0).Depth.KindWord, kKindWordFromText);
    EXPECT_EQ(read.Row(0).Text, u"○");
    EXPECT_TRUE(read.Row(1).Depth.IsNull());
    EXPECT_EQ(read.Row(2).Depth.ScaledValue, -250000);
}

// Each table row becomes one definition element with symbol and description children, and an empty
// symbol is written self-closing. Reading appends after the existing row kept.
TEST_F(HostXml, DefinitionRowsAreAppendedToAndReadFromAnyNode) {
    data.SymbolTable.AddRow().Symbol = u"◎";
    data.SymbolTable.Row(0).Comment = u"可能性なし";
    data.SymbolTable.AddRow().Comment = u"記号なし";
    TDwXmlNode* table = Boring(u"");
    AppendDefinitionRows(table, data.SymbolTable);
    std::u16string text;
    ToText(document, text, u"", true);
    EXPECT_EQ(text,
              u"<ボーリング>\r\n<定義リスト_定義>\r\n<定義_シンボル>◎</定義_シンボル>\r\n"
              u"<定義_説明>可能性なし</定義_説明>\r\n</定義リスト_定義>\r\n<定義リスト_定義>\r\n"
              u"<定義_シンボル />\r\n<定義_説明>記号なし</定義_説明>\r\n</定義リスト_定義>\r\n"
              u"</ボーリング>\r\n");

    TtcSymbolCommentTable read;
    read.AddRow().Symbol = u"kept";
    ReadDefinitionRows(table, read);
    ASSERT_EQ(read.RowCount(), 3u);
    EXPECT_EQ(read.Row(0).Symbol, u"kept");
    EXPECT_EQ(read.Row(1).Symbol, u"◎");
    EXPECT_EQ(read.Row(1).Comment, u"可能性なし");
    EXPECT_EQ(read.Row(2).Symbol, u"");
    EXPECT_EQ(read.Row(2).Comment, u"記号なし");
}

// Reading skips siblings that are not definitions and gives absent children empty strings.
TEST_F(HostXml, DefinitionRowsSkipOtherElementsAndReadMissingFieldsEmpty) {
    TDwXmlNode* table = Boring(
        u"<定義リスト_定義><定義_説明>b</定義_説明></定義リスト_定義><その他/>"
        u"<定義リスト_定義><定義_シンボル>c</定義_シンボル></定義リスト_定義>");
    TtcSymbolCommentTable read;
    ReadDefinitionRows(table, read);
    ASSERT_EQ(read.RowCount(), 2u);
    EXPECT_EQ(read.Row(0).Symbol, u"");
    EXPECT_EQ(read.Row(0).Comment, u"b");
    EXPECT_EQ(read.Row(1).Symbol, u"c");
    EXPECT_EQ(read.Row(1).Comment, u"");
}

struct DepthCase {
    const char16_t* text;
    // scaled is the expected ScaledValue after reading.
    std::int32_t scaled;  // kUndefinedValue when not a depth
};

class DepthText : public HostXml, public ::testing::WithParamInterface<DepthCase> {};

// The row has data text x, so the count is 1 even when the depth text is invalid: a bad depth
// becomes undefined instead of dropping the row.
TEST_P(DepthText, IsReadAsADepthOrUndefined) {
    TDwXmlNode* boring = Boring(u"<追加テキストデータ><データリスト><データ><データ_下端深度>" +
                                std::u16string(GetParam().text) +
                                u"</データ_下端深度><データ_データ>x</データ_データ>"
                                u"</データ></データリスト></追加テキストデータ>");
    ASSERT_EQ(ReadTextColumnXml(boring, &data), 1);
    EXPECT_EQ(data.Row(0).Depth.ScaledValue, GetParam().scaled);
}

// Reading keeps three decimals, so 12.345 gives 1234500. Commas, a missing digit on either side of
// the point, an embedded sign and empty text are all undefined. The integer 30000 times 100000 is
// 3000000000, which is above the int32 maximum of 2147483647, so it cannot be held.
INSTANTIATE_TEST_SUITE_P(
    Texts, DepthText,
    ::testing::Values(DepthCase{u"abc", kUndefinedValue}, DepthCase{u"1,5", kUndefinedValue},
                      DepthCase{u".5", kUndefinedValue}, DepthCase{u"5.", kUndefinedValue},
                      DepthCase{u"-2.5", -250000}, DepthCase{u"12.345", 1234500},
                      DepthCase{u"3", 300000}, DepthCase{u"", kUndefinedValue},
                      DepthCase{u"1.-5", kUndefinedValue},
                      DepthCase{u"-2147483640", kUndefinedValue},
                      // integer parts that convert but whose value does not fit a depth
                      DepthCase{u"30000", kUndefinedValue},
                      DepthCase{u"99999.5", kUndefinedValue}));

// Only the first data list counts, so z is ignored. Rows missing either the depth or the data
// element are skipped, while child order inside a row does not matter; 2 of the 4 rows are read.
TEST_F(HostXml, ReadsOnlyTheFirstListAndSkipsIncompleteRows) {
    TDwXmlNode* boring = Boring(
        u"<追加テキストデータ><データリスト>"
        u"<データ><データ_データ>b</データ_データ><データ_下端深度>2</データ_下端深度></データ>"
        u"<その他/>"
        u"<データ><データ_下端深度>3</データ_下端深度></データ>"
        u"<データ><データ_データ>no depth</データ_データ></データ>"
        u"<データ><データ_下端深度>4</データ_下端深度><データ_データ>d</データ_データ></データ>"
        u"</データリスト><データリスト><データ><データ_下端深度>9</データ_下端深度>"
        u"<データ_データ>z</データ_データ></データ></データリスト></追加テキストデータ>");
    ASSERT_EQ(ReadTextColumnXml(boring, &data), 2);
    EXPECT_EQ(data.Row(0).Text, u"b");
    EXPECT_EQ(data.Row(1).Text, u"d");
    EXPECT_EQ(data.Row(1).Depth.ScaledValue, 400000);
}

// A second read appends the definitions again (2 + 2 = 4, with row 2 being the first of the new
// pair) but replaces the data rows, and overwrites the header.
TEST_F(HostXml, GetTwiceDoublesTheTableButNotTheRows) {
    TDwXmlNode* boring = Boring(
        u"<追加テキストデータ><ヘッダー>h</ヘッダー><定義リスト><定義リスト_定義>"
        u"<定義_シンボル>s</定義_シンボル></定義リスト_定義><定義リスト_定義/></定義リスト>"
        u"<データリスト><データ><データ_下端深度>1</データ_下端深度><データ_データ>s</"
        u"データ_データ>"
        u"</データ></データリスト></追加テキストデータ>");
    ASSERT_EQ(ReadTextColumnXml(boring, &data), 1);
    ASSERT_EQ(ReadTextColumnXml(boring, &data), 1);
    ASSERT_EQ(data.SymbolTable.RowCount(), 4u);
    EXPECT_EQ(data.SymbolTable.Row(2).Symbol, u"s");
    EXPECT_EQ(data.SymbolTable.Row(3).Comment, u"");
    EXPECT_EQ(data.Header, u"h");
}

// Without a column element the read returns 0, clears the rows and keeps the header. With a column
// but no data list, it still reads the header and definitions and returns 0.
TEST_F(HostXml, WithoutRowsOrColumnGetReturnsZeroAndKeepsWhatItRead) {
    data.AddRow();
    data.Header = u"old";
    TDwXmlNode* without_column = Boring(u"<他/>");
    EXPECT_EQ(ReadTextColumnXml(without_column, &data), 0);
    EXPECT_EQ(data.RowCount(), 0u);
    EXPECT_EQ(data.Header, u"old");
    TDwXmlNode* without_rows = Boring(
        u"<追加テキストデータ><ヘッダー>new</ヘッダー><定義リスト><定義リスト_定義/>"
        u"</定義リスト></追加テキストデータ>");
    EXPECT_EQ(ReadTextColumnXml(without_rows, &data), 0);
    EXPECT_EQ(data.Header, u"new");
    EXPECT_EQ(data.SymbolTable.RowCount(), 1u);
}

// Additional data of another kind, or of a version with a low byte set.
class OtherData : public TBasicAdditionalData {
  public:
    explicit OtherData(std::int32_t version) : TBasicAdditionalData(u"OTHER", version) {}
};

// Refused here: an object of another type with the same version, and text column data whose
// version has a low byte set. Each gets 0 from both calls, with its rows kept.
TEST_F(HostXml, RefusesOtherObjectsAndTouchesNothing) {
    TDwXmlNode* boring = Boring(u"<追加テキストデータ/>");
    OtherData other(kTextColumnDataVersion);
    EXPECT_EQ(ReadTextColumnXml(boring, &other), 0);
    EXPECT_EQ(BuildTextColumnXml(boring, &other), 0);
    data.Version = kTextColumnDataVersion + 1;
    data.AddRow();
    EXPECT_EQ(ReadTextColumnXml(boring, &data), 0);
    EXPECT_EQ(data.RowCount(), 1u);
    EXPECT_EQ(BuildTextColumnXml(boring, &data), 0);
    // The single child is the column element parsed from the markup, so neither refused build
    // added another.
    EXPECT_EQ(boring->Children.size(), 1u);
    EXPECT_EQ(ReadTextColumnXml(boring, nullptr), 0);
    // Without a node to read, the rows of a valid object are kept, not cleared.
    data.Version = kTextColumnDataVersion;
    EXPECT_EQ(ReadTextColumnXml(nullptr, &data), 0);
    EXPECT_EQ(data.RowCount(), 1u);
    EXPECT_EQ(BuildTextColumnXml(nullptr, &data), 0);
}

// Over the children a, b, a, b: Text is empty before any match, and FindNext with the same name
// moves past the current match. When no match is left, FindNext returns false and Current stays
// put. A new name or a preceding Find makes the next FindNext start from the first child again,
// and a failed Find leaves Current unchanged.
TEST(ReadCursor, FindNextRestartsAfterFindAndOnANewName) {
    TDwXmlNode parent;
    for (const auto* name : {u"a", u"b", u"a", u"b"}) {
        parent.AddChild(name);
    }
    parent.FindChild(u"b");  // someone else moved the cursor: making a cursor resets it
    TXmlReadCursor cursor(&parent);
    EXPECT_EQ(cursor.Text(), u"");
    ASSERT_TRUE(cursor.FindNext(u"a"));
    EXPECT_EQ(cursor.Current(), parent.Children[0].get());
    ASSERT_TRUE(cursor.FindNext(u"a"));
    EXPECT_EQ(cursor.Current(), parent.Children[2].get());
    EXPECT_FALSE(cursor.FindNext(u"a"));
    EXPECT_EQ(cursor.Current(), parent.Children[2].get());
    ASSERT_TRUE(cursor.FindNext(u"b"));
    EXPECT_EQ(cursor.Current(), parent.Children[1].get());
    ASSERT_TRUE(cursor.Find(u"a"));
    ASSERT_TRUE(cursor.FindNext(u"a"));
    EXPECT_EQ(cursor.Current(), parent.Children[0].get());
    EXPECT_FALSE(cursor.Find(u"c"));
    EXPECT_EQ(cursor.Current(), parent.Children[0].get());
}

}  // namespace
}  // namespace lithonote
