/*
 * Tests reading and writing symbol-comment table files. SaveSymbolTableFile writes UTF-16
 * little-endian XML behind a byte-order mark, and LoadSymbolTableFile detects the encoding, parses
 * the XML and appends one row per definition element under the top element. KnownTable,
 * KnownTableXml and FromShiftJis produce the same table in seven encodings, each checked by
 * DetectXmlEncoding and then by a full load. The other cases cover the empty table, malformed or
 * mis-topped files, an undetectable encoding that fails without any message box, and missing paths
 * that raise EFileError.
 */
#include "common/symbol_table_file.h"

#include <gtest/gtest.h>

#include "platform/file_bytes.h"
#include "platform/text_encoding.h"
#include "tests/support/message_recorder.h"
#include "tests/support/symbol_tables.h"
#include "tests/support/temp_folder.h"
#include "util/xml/xml_file.h"

namespace lithonote {
namespace {

using platform::TextEncoding;
using testing::MessageRecorder;
using testing::SymbolTable;
using testing::TempFolder;

// The row count is asserted first so the loop never indexes past the shorter table; the row index
// is streamed into each failure message.
void ExpectSameRows(const TtcSymbolCommentTable& actual, const TtcSymbolCommentTable& expected) {
    ASSERT_EQ(actual.RowCount(), expected.RowCount());
    for (std::size_t i = 0; i < actual.RowCount(); ++i) {
        EXPECT_EQ(actual.Row(i).Symbol, expected.Row(i).Symbol) << i;
        EXPECT_EQ(actual.Row(i).Comment, expected.Row(i).Comment) << i;
    }
}

// The round trip covers XML-special characters, an empty symbol, an empty comment and a repeated
// symbol, so the file must neither mangle nor deduplicate them.
TEST(SymbolTableFile, SavedAndReadBackIsTheSame) {
    TempFolder folder;
    const auto table = SymbolTable({{u"A", u"黒色の軟弱な粘土 <有機質> & 'x'"},
                                    {u"", u"記号なし"},
                                    {u"B", u""},
                                    {u"A", u"重複"}});
    ASSERT_TRUE(SaveSymbolTableFile(folder / "t.lnjudge", table));
    const std::string bytes = platform::ReadFileBytes(folder / "t.lnjudge");
    // The first two bytes must be the UTF-16 little-endian byte-order mark.
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    // Loading appends, so the pre-existing row stays first: 1 + 4 = 5 rows. It is erased before
    // the comparison.
    TtcSymbolCommentTable read = SymbolTable({{u"kept", u"rows are appended"}});
    ASSERT_TRUE(LoadSymbolTableFile(folder / "t.lnjudge", read));
    ASSERT_EQ(read.RowCount(), 5u);
    read.Rows.erase(read.Rows.begin());
    ExpectSameRows(read, table);
}

// An empty table is written as the byte-order mark, a self-closing top element and CR LF; reading
// that back succeeds with zero rows.
TEST(SymbolTableFile, EmptyTableIsWrittenAsAnEmptyElement) {
    TempFolder folder;
    ASSERT_TRUE(SaveSymbolTableFile(folder / "e.lnjudge", {}));
    EXPECT_EQ(platform::ReadFileBytes(folder / "e.lnjudge"),
              "\xFF\xFE" +
                  platform::EncodeText(u"<判定表テーブル />\r\n", TextEncoding::Utf16LittleEndian));
    TtcSymbolCommentTable read;
    EXPECT_TRUE(LoadSymbolTableFile(folder / "e.lnjudge", read));
    EXPECT_EQ(read.RowCount(), 0u);
}

// what names the case, xml is the file body before encoding, loads is the expected result, and
// rows is the expected row count afterwards.
struct LoadCase {
    const char* what;
    const char16_t* xml;
    bool loads;
    std::size_t rows;
};

class LoadText : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadText, ReadsDefinitionsOfTheTopElement) {
    TempFolder folder;
    platform::WriteFileBytes(
        folder / "t.lnjudge",
        "\xFF\xFE" + platform::EncodeText(GetParam().xml, TextEncoding::Utf16LittleEndian));
    MessageRecorder boxes;
    TtcSymbolCommentTable table;
    EXPECT_EQ(LoadSymbolTableFile(folder / "t.lnjudge", table), GetParam().loads);
    // The table starts empty, so zero rows on a failing case means a failed load added nothing.
    EXPECT_EQ(table.RowCount(), GetParam().rows);
}

// Cases: a definition without a description still makes one row; a declaration and foreign
// elements are skipped while empty definitions count; a wrong top element fails; an unclosed
// definition fails to parse.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadText,
    ::testing::Values(LoadCase{"NoDescription",
                               u"<判定表テーブル><定義リスト_定義><定義_シンボル>a</定義_シンボル>"
                               u"</定義リスト_定義></判定表テーブル>",
                               true, 1},
                      LoadCase{"OtherElementsIgnored",
                               u"<?xml version=\"1.0\"?><判定表テーブル><x/><定義リスト_定義/><y/>"
                               u"<定義リスト_定義/></判定表テーブル>",
                               true, 2},
                      LoadCase{"WrongTop", u"<判定表><定義リスト_定義/></判定表>", false, 0},
                      LoadCase{"Unparsable", u"<判定表テーブル><定義リスト_定義></判定表テーブル>",
                               false, 0}),
    [](const auto& test) { return std::string(test.param.what); });

// The body is UTF-8 behind a byte-order mark. The absent symbol element reads as an empty string,
// and the two spaces in a  b come back as one, with nothing else removed.
TEST(SymbolTableFile, MissingTextsAreEmptyAndTextsAreNotTrimmedFurther) {
    TempFolder folder;
    platform::WriteFileBytes(
        folder / "t.lnjudge",
        "\xEF\xBB\xBF" + platform::EncodeText(u"<判定表テーブル><定義リスト_定義><定義_説明>"
                                              u"a  b</定義_説明></定義リスト_定義>",
                                              TextEncoding::Utf8));
    TtcSymbolCommentTable table;
    ASSERT_TRUE(LoadSymbolTableFile(folder / "t.lnjudge", table));
    ASSERT_EQ(table.RowCount(), 1u);
    EXPECT_EQ(table.Row(0).Symbol, u"");
    EXPECT_EQ(table.Row(0).Comment, u"a b");
}

// Shift_JIS bytes rewritten as ISO-2022-JP or EUC-JP (the inverse of the reader's mapping).
std::string FromShiftJis(const std::string& shift_jis, bool euc) {
    std::string out;
    // kanji tracks double-byte mode. ISO-2022-JP enters that mode with ESC $ B and returns to
    // ASCII with ESC ( B, while EUC-JP needs no escapes.
    bool kanji = false;
    for (std::size_t i = 0; i < shift_jis.size(); ++i) {
        const auto s1 = static_cast<unsigned char>(shift_jis[i]);
        // Bytes below 0x80 are single-byte ASCII; they are copied as they are, after leaving
        // double-byte mode if needed.
        if (s1 < 0x80) {
            if (kanji && !euc) {
                out += "\x1B(B";
            }
            kanji = false;
            out += static_cast<char>(s1);
            continue;
        }
        // at() throws std::out_of_range when a lead byte is the last byte, instead of reading past
        // the end.
        const auto s2 = static_cast<unsigned char>(shift_jis.at(++i));
        // Worked pair: Shift_JIS 0x82 0xA0 gives j1 = (0x82 - 0x81) * 2 + 0x21 = 0x23. Since 0xA0
        // >= 0x9F, j1 becomes 0x24 and j2 = 0xA0 - 0x7E = 0x22, so the JIS pair is 0x24 0x22.
        unsigned j1 = (s1 <= 0x9F ? s1 - 0x81u : s1 - 0xC1u) * 2 + 0x21;
        unsigned j2 = 0;
        if (s2 >= 0x9F) {
            ++j1;
            j2 = s2 - 0x7Eu;
        } else {
            // Trail bytes below 0x9F drop 0x1F, and one more from 0x80 up because Shift_JIS skips
            // 0x7F as a trail byte; for example, 0x40 becomes 0x21.
            j2 = s2 - 0x1Fu - (s2 >= 0x80 ? 1 : 0);
        }
        if (!kanji && !euc) {
            out += "\x1B$B";
        }
        kanji = true;
        // EUC-JP is the JIS pair with the high bit set on both bytes.
        out += static_cast<char>(euc ? j1 | 0x80 : j1);
        out += static_cast<char>(euc ? j2 | 0x80 : j2);
    }
    // Closes a double-byte run that reaches the end of the input.
    if (kanji && !euc) {
        out += "\x1B(B";
    }
    return out;
}

// Built once as a function-local static and shared by every encoding case; the comments include
// full-width punctuation, so non-ASCII symbols go through each encoding.
const TtcSymbolCommentTable& KnownTable() {
    static const auto table = SymbolTable(
        {{u"Ks", u"黒色の軟弱な粘土"}, {u"As", u"砂質シルト（締まり緩い）"}, {u"G", u"礫混り砂"}});
    return table;
}

// Texts are inserted without escaping; the known table's texts contain no &, < or >, so the XML
// stays well formed.
std::u16string KnownTableXml() {
    std::u16string xml = u"<判定表テーブル>\r\n";
    for (const auto& row : KnownTable().Rows) {
        xml += u"  <定義リスト_定義>\r\n    <定義_シンボル>" + row.Symbol +
               u"</定義_シンボル>\r\n    <定義_説明>" + row.Comment +
               u"</定義_説明>\r\n  </定義リスト_定義>\r\n";
    }
    return xml + u"</判定表テーブル>\r\n";
}

// The parameter is the code DetectXmlEncoding must return: 1 UTF-16 LE, 2 UTF-16 BE, 3 UTF-8
// (those three with a byte-order mark), 4 UTF-7, 5 Shift_JIS, 6 ISO-2022-JP, 7 EUC-JP.
class EncodedFile : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(EncodedFile, IsDetectedAndReadToTheSameTable) {
    const std::u16string xml = KnownTableXml();
    std::string bytes;
    switch (GetParam()) {
        case 1:
            bytes = "\xFF\xFE" + platform::EncodeText(xml, TextEncoding::Utf16LittleEndian);
            break;
        case 2:
            bytes = "\xFE\xFF" + platform::EncodeText(xml, TextEncoding::Utf16BigEndian);
            break;
        case 3:
            bytes = "\xEF\xBB\xBF" + platform::EncodeText(xml, TextEncoding::Utf8);
            break;
        case 4:
            bytes = platform::EncodeText(xml, TextEncoding::Utf7);
            break;
        case 5:
            bytes = platform::EncodeText(xml, TextEncoding::ShiftJis);
            break;
        // The default branch handles 6 and 7; only 7 asks for EUC-JP.
        default:
            bytes =
                FromShiftJis(platform::EncodeText(xml, TextEncoding::ShiftJis), GetParam() == 7);
    }
    EXPECT_EQ(DetectXmlEncoding(bytes), GetParam());
    TempFolder folder;
    platform::WriteFileBytes(folder / "t.lnjudge", bytes);
    TtcSymbolCommentTable read;
    ASSERT_TRUE(LoadSymbolTableFile(folder / "t.lnjudge", read));
    ExpectSameRows(read, KnownTable());
}

// Range excludes its end, so the codes run from 1 to 7.
INSTANTIATE_TEST_SUITE_P(Codes, EncodedFile, ::testing::Range(1, 8));

// The raw narrow literal starts with CR LF and carries no byte-order mark. The load is expected to
// return false and record no message box.
TEST(SymbolTableFile, AFileWithoutDetectableEncodingFailsSilently) {
    TempFolder folder;
    platform::WriteFileBytes(folder / "t.lnjudge", "\r\n<判定表テーブル/>");
    MessageRecorder boxes;
    TtcSymbolCommentTable table;
    EXPECT_FALSE(LoadSymbolTableFile(folder / "t.lnjudge", table));
    EXPECT_TRUE(boxes.texts.empty());
}

// A missing file throws EFileError and leaves the table's existing row in place; saving into a
// folder that does not exist throws the same error.
TEST(SymbolTableFile, FilesThatCannotBeOpenedOrCreatedRaiseTheFileError) {
    TempFolder folder;
    TtcSymbolCommentTable table = SymbolTable({{u"A", u"a"}});
    EXPECT_THROW(LoadSymbolTableFile(folder / "missing.lnjudge", table), platform::EFileError);
    EXPECT_EQ(table.RowCount(), 1u);
    EXPECT_THROW(SaveSymbolTableFile(folder / "no" / "t.lnjudge", table), platform::EFileError);
}

}  // namespace
}  // namespace lithonote
