/*
 * Checks splicing a column subtree into a boring's bytes without touching the rest.
 * FindColumnPlace finds the byte range for the column, which is either an old 追加テキストデータ element or
 * the point where a new one is appended, and when it cannot it gives a reason. SpliceColumn writes
 * the column into that range in the file's encoding, line ends and indent. Each parameterised case
 * encodes a file and splices into it. It then checks that removing the new range leaves the
 * original less the old range, and parses the result back to compare the column. Further tests
 * cover characters Shift_JIS lacks and files the scan refuses.
 */
#include "sdk/column_splice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_encoding.h"
#include "sdk/xml_document.h"
#include "util/xml/encoding_detection.h"
#include "util/xml/xml_file.h"

namespace lithonote::sdk {
namespace {

using platform::TextEncoding;

// The subtree build makes: a header, one definition with an empty description, one row.
std::unique_ptr<TDwXmlNode> Column(const std::u16string& header) {
    // Every case splices this same hand-built subtree; the description is left without text, so
    // the output must use the empty-element form.
    auto column = std::make_unique<TDwXmlNode>();
    column->Name = u"追加テキストデータ";
    column->AddChild(u"ヘッダー")->Text = header;
    TDwXmlNode* definition = column->AddChild(u"定義リスト")->AddChild(u"定義リスト_定義");
    definition->AddChild(u"定義_シンボル")->Text = u"◎";
    definition->AddChild(u"定義_説明");
    TDwXmlNode* row = column->AddChild(u"データリスト")->AddChild(u"データ");
    row->AddChild(u"データ_下端深度")->Text = u"1.50";
    row->AddChild(u"データ_データ")->Text = u"◎";
    return column;
}

struct SpliceCase {
    const char* name;
    std::int32_t encoding;
    bool mark;
    std::u16string text;  // the file, before encoding
    // What the column's place must start with and hold, before encoding.
    std::u16string inserted_prefix;
    std::u16string inserted_part;
};

// Any code other than the two UTF-16 codes and Shift_JIS is encoded as UTF-8; with mark set, that
// encoding's byte order mark goes first.
std::string Encode(std::int32_t code, std::u16string_view text, bool mark = false) {
    const TextEncoding encoding = code == kEncodingUtf16LittleEndian
                                      ? TextEncoding::Utf16LittleEndian
                                  : code == kEncodingUtf16BigEndian ? TextEncoding::Utf16BigEndian
                                  : code == kEncodingShiftJis       ? TextEncoding::ShiftJis
                                                                    : TextEncoding::Utf8;
    return std::string(mark ? platform::ByteOrderMark(encoding) : "") +
           platform::EncodeText(text, encoding);
}

class ColumnSplice : public ::testing::TestWithParam<SpliceCase> {};

// The column goes where build would append it, or where the old one stood, in the file's own
// encoding, line ends and indent; the rest of the bytes stay as they were.
TEST_P(ColumnSplice, OnlyTheColumnsBytesChange) {
    const SpliceCase& c = GetParam();
    const std::string original = Encode(c.encoding, c.text, c.mark);
    std::string reason;
    const auto place = FindColumnPlace(original, c.encoding, reason);
    ASSERT_TRUE(place) << reason;
    const auto column = Column(u"液状化判定 & <改訂>");
    const std::string spliced = SpliceColumn(original, c.encoding, *place, column.get());

    // With the new range taken out, the file is the original less the old column.
    const std::size_t grown = spliced.size() + (place->end - place->begin) - original.size();
    std::string rest = spliced;
    rest.erase(place->begin, grown);
    std::string expected = original;
    expected.erase(place->begin, place->end - place->begin);
    EXPECT_EQ(rest, expected);
    const std::string part = spliced.substr(place->begin, grown);
    // The prefix and part are encoded without a mark so they compare as raw bytes; the prefix must
    // begin at the range's first byte.
    EXPECT_EQ(part.find(Encode(c.encoding, c.inserted_prefix)), 0U);
    EXPECT_NE(part.find(Encode(c.encoding, c.inserted_part)), std::string::npos);

    // Read back, the boring has the new column and every other child as before.
    std::string stream = spliced;
    TDwXmlDocument document;
    // The parser must detect the encoding itself, so the check below shows the spliced file still
    // reads as its own encoding.
    ASSERT_TRUE(ParseXmlStream(stream, document, kEncodingUndetermined));
    EXPECT_EQ(document.Encoding, c.encoding);
    TDwXmlNode* read = DocumentElement(document)->FindChild(u"追加テキストデータ");
    ASSERT_NE(read, nullptr);
    // Both subtrees are rendered by ColumnText with an empty place, so the comparison is of
    // content, not of layout or encoded bytes.
    EXPECT_EQ(ColumnText(*read, ColumnPlace{}), ColumnText(*column, ColumnPlace{}));
}

// The first case appends after the last child with two blanks and CR LF; the second replaces an
// old column, with the range starting at its tag; the Shift_JIS case shows & and < escaped; the
// UTF-16 cases replace an empty-element column and fill a one-line document.
INSTANTIATE_TEST_SUITE_P(
    Files, ColumnSplice,
    ::testing::Values(
        SpliceCase{"Utf8CrLfNoColumn", kEncodingUtf8, false,
                   u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ボーリング>\r\n  "
                   u"<名前>  VP-5</名前>\r\n  <空/>\r\n</ボーリング>\r\n",
                   u"  <追加テキストデータ>\r\n    <ヘッダー>", u"\r\n        <定義_説明/>\r\n"},
        SpliceCase{"Utf8MarkLfTabsOldColumn", kEncodingUtf8, true,
                   u"<?xml version=\"1.0\"?>\n<b>\n\t<x/>\n\t<追加テキストデータ>\n\t\t<ヘッダー>"
                   u"古い</ヘッダー>\n\t</追加テキストデータ>\n\t<y>  a  b </y>\n</b>",
                   u"<追加テキストデータ>\n\t\t<ヘッダー>", u"\n\t\t\t\t<データ_データ>◎<"},
        SpliceCase{"ShiftJisCrLf", kEncodingShiftJis, false,
                   u"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<ボーリング>\r\n"
                   u"    <ソ表>能\\</ソ表>\r\n</ボーリング>\r\n",
                   u"    <追加テキストデータ>\r\n        <ヘッダー>",
                   u"<ヘッダー>液状化判定 &amp; &lt;改訂&gt;</ヘッダー>"},
        SpliceCase{"Utf16LittleEndianMark", kEncodingUtf16LittleEndian, true,
                   u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<b>\r\n  <追加テキストデータ/>"
                   u"\r\n  <c>x</c>\r\n</b>\r\n",
                   u"<追加テキストデータ>\r\n    <ヘッダー>", u"<定義_説明/>"},
        SpliceCase{"Utf16BigEndianOneLine", kEncodingUtf16BigEndian, true,
                   u"<?xml version=\"1.0\"?><b><c>x</c><!-- note --></b>",
                   u"<追加テキストデータ><ヘッダー>", u"</定義リスト><データリスト><データ>"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ColumnSplice, CharactersShiftJisLacksAreFound) {
    // A header with 𠮷 must be reported as not encodable in Shift_JIS, while UTF-8 and UTF-16 take
    // it.
    EXPECT_TRUE(ColumnEncodes(*Column(u"液状化判定"), kEncodingShiftJis));
    EXPECT_FALSE(ColumnEncodes(*Column(u"𠮷野"), kEncodingShiftJis));
    EXPECT_TRUE(ColumnEncodes(*Column(u"𠮷野"), kEncodingUtf8));
    EXPECT_TRUE(ColumnEncodes(*Column(u"𠮷野"), kEncodingUtf16BigEndian));
}

TEST(ColumnSplice, FilesTheScanCannotFollowAreSaidSo) {
    // Each file must be refused with a reason holding the fragment; in the last one the unclosed
    // comment hides the end tag.
    for (const auto& [bytes, expected] : std::vector<std::pair<std::string, std::string>>{
             {"<?xml version=\"1.0\"?><b/>", "the document element is empty"},
             {"<b><c>", "the document element does not end"},
             {"<!-- only a comment -->", "no document element"},
             {"<b><!-- open </b>", "does not end"}}) {
        std::string reason;
        EXPECT_FALSE(FindColumnPlace(bytes, kEncodingUtf8, reason)) << bytes;
        EXPECT_NE(reason.find(expected), std::string::npos) << reason;
    }
    std::string reason;
    // UTF-7 and EUC-JP are refused even for a well-formed document.
    EXPECT_FALSE(FindColumnPlace("<b></b>", kEncodingUtf7, reason));
    EXPECT_FALSE(FindColumnPlace("<b></b>", kEncodingEucJp, reason));
}

}  // namespace
}  // namespace lithonote::sdk
