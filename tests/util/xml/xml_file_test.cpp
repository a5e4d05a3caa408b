/*
 * Checks how XML documents are stored in and loaded from files. WriteXmlFile picks its bytes from
 * document.Encoding. ReadXmlFile detects the encoding, decodes and parses. The helpers
 * LoadXmlText, DecodeXmlText, SplitLines, JoinLines and NormalizeLineBreaks are tested on their
 * own. Most reading tests compare ReadXmlFile or ParseXmlStream against the parse of
 * DecodeXmlText's output: the same result, tree and last error-list message. MessageRecorder
 * collects the message boxes shown, and TempFolder gives each test its own scratch folder.
 */
#include "util/xml/xml_file.h"

#include <gtest/gtest.h>

#include "platform/file_bytes.h"
#include "platform/text_encoding.h"
#include "platform/utf8.h"
#include "tests/support/message_recorder.h"
#include "tests/support/reference_reader.h"
#include "tests/support/temp_folder.h"
#include "util/error/error_report.h"
#include "util/xml/xml_text.h"

namespace lithonote {
namespace {

using testing::MessageRecorder;
using testing::TempFolder;

// The exact bytes of a UTF-16 little-endian file: the FF FE byte order mark, then the encoded
// text.
std::string Utf16LittleEndian(std::u16string_view text) {
    return "\xFF\xFE" + platform::EncodeText(text, platform::TextEncoding::Utf16LittleEndian);
}

// The children of the root become the file's top elements. Line breaks inside text are written as
// CRLF, and an element with no content is closed as "<name />".
TEST(XmlFile, WritesUtf16WithMarkTwoBlankIndentAndCrLf) {
    TempFolder folder;
    TDwXmlDocument document;
    TDwXmlNode* top = document.Root.AddChild(u"判定表テーブル");
    top->AddChild(u"定義_シンボル")->Text = u"a\nb";
    top->AddChild(u"定義_説明");
    MessageRecorder boxes;
    ASSERT_TRUE(WriteXmlFile(folder / "t.lnjudge", document, true));
    EXPECT_EQ(platform::ReadFileBytes(folder / "t.lnjudge"),
              Utf16LittleEndian(u"<判定表テーブル>\r\n  <定義_シンボル>a\r\nb</定義_シンボル>\r\n"
                                u"  <定義_説明 />\r\n</判定表テーブル>\r\n"));
    EXPECT_TRUE(boxes.texts.empty());
}

TEST(XmlFile, WritesShiftJisWithoutMark) {
    TempFolder folder;
    TDwXmlDocument document;
    document.Encoding = kEncodingShiftJis;
    document.Root.AddChild(u"漢字");
    ASSERT_TRUE(WriteXmlFile(folder / "s.xml", document, true));
    EXPECT_EQ(platform::ReadFileBytes(folder / "s.xml"), "<\x8A\xBF\x8E\x9A />\r\n");
}

// An undetermined encoding is refused without any message box.
TEST(XmlFile, RefusesToWriteUndeterminedAndReadOnlyEncodings) {
    TempFolder folder;
    MessageRecorder boxes;
    TDwXmlDocument document;
    document.Root.AddChild(u"a");
    document.Encoding = kEncodingUndetermined;
    EXPECT_FALSE(WriteXmlFile(folder / "0.xml", document, true));
    EXPECT_TRUE(boxes.texts.empty());
    // JIS, EUC-JP and the unknown codes 8 and -1 are each refused with one box, four in all. The
    // first of them is the unsupported-encoding message.
    for (const std::int32_t encoding : {kEncodingJis, kEncodingEucJp, 8, -1}) {
        document.Encoding = encoding;
        EXPECT_FALSE(WriteXmlFile(folder / "x.xml", document, true));
    }
    ASSERT_EQ(boxes.texts.size(), 4u);
    EXPECT_EQ(boxes.texts[0], u"未対応のエンコード方式を選択しています");
    // A refused write leaves no file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(folder / "x.xml"));
}

// The file is written in pieces; its bytes are those of the whole text encoded at once.
struct WriteCase {
    // The code is the document's encoding number, and the encoding is the platform encoding used
    // to build the expected bytes.
    std::int32_t code;
    platform::TextEncoding encoding;
};

class WriteLargeXml : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteLargeXml, IsTheWholeTextEncodedAtOnce) {
    TempFolder folder;
    TDwXmlDocument document;
    document.Encoding = GetParam().code;
    TDwXmlNode* top = document.Root.AddChild(u"判定表テーブル");
    for (int i = 0; i < 3000; ++i) {
        TDwXmlNode* row = top->AddChild(u"定義リスト_定義");
        row->AddChild(u"定義_シンボル")->Text =
            u"記号" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
        // Every seventh description holds LF, CR and the characters <, & and >, so escaping and
        // line-break rewriting occur all through the long text.
        row->AddChild(u"定義_説明")->Text = i % 7 == 0 ? u"粘土\n砂\r礫 <&> +-" : u"砂質シルト";
    }
    ASSERT_TRUE(WriteXmlFile(folder / "big.xml", document, true));
    std::u16string text;
    // The expected bytes are ToText with a two-space indent, line breaks normalized to CRLF, and
    // the mark of the encoding in front. This ties the written file to ToText's output.
    ToText(document, text, u"  ", true);
    const platform::TextEncoding encoding = GetParam().encoding;
    EXPECT_EQ(platform::ReadFileBytes(folder / "big.xml"),
              std::string(platform::ByteOrderMark(encoding)) +
                  platform::EncodeText(NormalizeLineBreaks(text), encoding));
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, WriteLargeXml,
    ::testing::Values(WriteCase{kEncodingUtf16LittleEndian,
                                platform::TextEncoding::Utf16LittleEndian},
                      WriteCase{kEncodingUtf16BigEndian, platform::TextEncoding::Utf16BigEndian},
                      WriteCase{kEncodingUtf8, platform::TextEncoding::Utf8},
                      WriteCase{kEncodingUtf7, platform::TextEncoding::Utf7},
                      WriteCase{kEncodingShiftJis, platform::TextEncoding::ShiftJis}));

// The read field is ReadXmlFile's expected result. The encoding and text fields are only checked
// when read is true.
struct ReadCase {
    const char* what;
    std::string bytes;
    bool read;
    std::int32_t encoding;
    const char16_t* text;  // of the first top-level node
};

std::string PrintCase(const ::testing::TestParamInfo<ReadCase>& info) {
    return info.param.what;
}

class ReadXml : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadXml, DetectsDecodesAndParses) {
    TempFolder folder;
    platform::WriteFileBytes(folder / "in.xml", GetParam().bytes);
    MessageRecorder boxes;
    TDwXmlDocument document;
    ASSERT_EQ(ReadXmlFile(folder / "in.xml", document, 0), GetParam().read);
    // No case here shows a message box, not even the refused files, unlike the unparsable file
    // further down.
    EXPECT_TRUE(boxes.texts.empty());
    if (GetParam().read) {
        EXPECT_EQ(document.Encoding, GetParam().encoding);
        ASSERT_FALSE(document.Root.Children.empty());
        EXPECT_EQ(document.Root.Children.back()->Text, GetParam().text);
    }
}

// A UTF-16 mark decides over a Shift_JIS declaration. An all-ASCII file declaring UTF-8 comes back
// with code 5, the same code as the undeclared Shift_JIS case. A file whose first byte is a line
// break, a tab or a letter is not read.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadXml,
    ::testing::Values(
        ReadCase{"MarkWinsOverDeclaration",
                 Utf16LittleEndian(u"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a>砂</a>"),
                 true, 1, u"砂"},
        ReadCase{"Utf8WithMark", "\xEF\xBB\xBF<a>\xE7\xA0\x82</a>", true, 3, u"砂"},
        ReadCase{"AsciiUtf8IsReadAsShiftJis",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>sand</a>", true, 5, u"sand"},
        ReadCase{"LineBreakFirst", "\r\n<a>x</a>", false, 0, u""},
        ReadCase{"TabFirst", "\t<a>x</a>", false, 0, u""},
        ReadCase{"LetterFirst", "a<a>x</a>", false, 0, u""},
        ReadCase{"ShiftJisWithoutDeclaration", "<a>\x8D\xBB</a>", true, 5, u"砂"},
        ReadCase{"EucJp", "<a>\xC6\xF0\xBC\xE5</a>", true, 7, u"軟弱"},
        ReadCase{"Jis", "<a>\x1B$B:=\x1B(B</a>", true, 6, u"砂"}),
    PrintCase);

// UTF-8 boring files whose first 256 bytes pass the Shift_JIS scan: read as UTF-8, their
// Japanese names as they are.
TEST(XmlFile, Utf8FilesThatStartLikeShiftJisAreReadAsUtf8) {
    for (const char* name : {"utf8_ascii_window.xml", "utf8_japanese_window.xml"}) {
        SCOPED_TRACE(name);
        const auto file = std::filesystem::path(LITHONOTE_XML_FIXTURES) / name;
        const std::string bytes = platform::ReadFileBytes(file);
        // The two detectors disagree on these fixtures, and ReadXmlFile must follow
        // DetectXmlEncoding. The walk down the Japanese element names then shows that names and
        // text were decoded as UTF-8.
        EXPECT_EQ(GuessEncodingFromBytes(bytes), kEncodingShiftJis);
        EXPECT_EQ(DetectXmlEncoding(bytes), kEncodingUtf8);
        TDwXmlDocument document;
        ASSERT_TRUE(ReadXmlFile(file, document, 0));
        EXPECT_EQ(document.Encoding, kEncodingUtf8);
        TDwXmlNode* boring = document.Root.FindChild(u"ボーリング情報");
        ASSERT_NE(boring, nullptr);
        TDwXmlNode* title = boring->FindChild(u"標題情報");
        ASSERT_NE(title, nullptr);
        TDwXmlNode* survey = title->FindChild(u"調査基本情報");
        ASSERT_NE(survey, nullptr);
        ASSERT_NE(survey->FindChild(u"調査名"), nullptr);
        EXPECT_EQ(survey->FindChild(u"調査名")->Text,
                  u"防災科学技術研究所 高感度地震観測井掘削工事");
    }
}

// What the parse of a stream's decoded text gives: its result, its tree and the message it
// adds to the error list (empty for none). The stream is UTF-8.
struct DecodedParse {
    // The errors field counts the entries this parse added to the shared ErrorList. The message
    // field is the last of them.
    bool read = false;
    std::u16string message;
    std::size_t errors = 0;
    TDwXmlDocument document;
};

// The asserts in this void helper only leave the helper, so every caller wraps it in
// ASSERT_NO_FATAL_FAILURE to stop the test as well.
void ParseDecodedText(std::string stream, DecodedParse& parsed) {
    std::int32_t encoding = 0;
    const auto text = DecodeXmlText(stream, encoding);
    ASSERT_TRUE(text.has_value());
    ASSERT_EQ(encoding, kEncodingUtf8);
    // ErrorList is shared across the process and keeps entries from earlier tests, so only the
    // growth since this point is counted.
    const std::size_t before = ErrorList().size();
    parsed.read = Parse(parsed.document, *text, encoding);
    parsed.errors = ErrorList().size() - before;
    parsed.message = parsed.errors > 0 ? ErrorList().back().Message : std::u16string();
}

// A UTF-8 file is parsed as it stands: the tree of its decoded text, for real boring files.
TEST(XmlFile, Utf8IsReadAsTheParseOfItsDecodedText) {
    for (const char* name : {"utf8_ascii_window.xml", "utf8_japanese_window.xml"}) {
        SCOPED_TRACE(name);
        const auto file = std::filesystem::path(LITHONOTE_XML_FIXTURES) / name;
        DecodedParse expected;
        ASSERT_NO_FATAL_FAILURE(ParseDecodedText(platform::ReadFileBytes(file), expected));
        ASSERT_TRUE(expected.read);
        TDwXmlDocument document;
        ASSERT_TRUE(ReadXmlFile(file, document, 0));
        // TreeDifference returns an empty string when the two trees match.
        EXPECT_EQ(testing::TreeDifference(document.Root, expected.document.Root), "");
    }
}

// A UTF-8 file longer than the pieces a read takes, whose start tells its encoding (here by its
// mark), is parsed piece by piece: the tree, result and message of the parse of its decoded
// text, with bytes the decoders do not know or an error far from its start too.
TEST(XmlFile, LongUtf8IsReadInPiecesAsTheParseOfItsDecodedText) {
    const std::string boring = platform::ReadFileBytes(
        std::filesystem::path(LITHONOTE_XML_FIXTURES) / "utf8_japanese_window.xml");
    // The fixture must stay longer than 8000 bytes for this test to cover reading in pieces.
    ASSERT_GT(boring.size(), 8000u);
    // The position of the final "</". If it were 9000, the cut variant keeps bytes 0 to 9002,
    // which is "</" and the first byte after it.
    const std::size_t last_end_tag = boring.rfind("</");
    struct Variant {
        const char* what;
        std::string bytes;
    };
    const Variant variants[] = {
        {"whole", boring},
        {"unknown bytes near the end", std::string(boring).insert(last_end_tag, "\xFF")},
        {"cut inside its last tag", boring.substr(0, last_end_tag + 3)},
        {"an end tag that does not match", std::string(boring).insert(last_end_tag, "</x>")},
    };
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.what);
        const std::string bytes = "\xEF\xBB\xBF" + variant.bytes;
        DecodedParse expected;
        ASSERT_NO_FATAL_FAILURE(ParseDecodedText(bytes, expected));

        TempFolder folder;
        platform::WriteFileBytes(folder / "long.xml", bytes);
        MessageRecorder boxes;
        TDwXmlDocument document;
        const std::size_t errors = ErrorList().size();
        // The file read must reach the same result as the decoded parse, with the encoding still
        // reported as UTF-8.
        EXPECT_EQ(ReadXmlFile(folder / "long.xml", document, 0), expected.read);
        EXPECT_EQ(document.Encoding, kEncodingUtf8);
        // A failed read shows exactly one box, and a successful one shows none.
        EXPECT_EQ(boxes.texts.size(), expected.read ? 0u : 1u);
        EXPECT_EQ(ErrorList().size() > errors ? ErrorList().back().Message : std::u16string(),
                  expected.message);
        EXPECT_EQ(testing::TreeDifference(document.Root, expected.document.Root), "");
    }
}

// Bytes the decoders do not know, wherever they stand (kept or passed over), and the same with an
// error before them: the same tree, result and message as the parse of the decoded text.
TEST(XmlFile, IllFormedUtf8ReadsAsItsDecodedText) {
    const std::string mark = "\xEF\xBB\xBF";
    // Unknown bytes are placed in text, in an attribute name, in element and end-tag names, inside
    // a comment, after the root and next to a CR, some of them after a tag mismatch.
    for (const std::string_view body :
         {"<a>\xE7\xA0\x82\xFF</a>", "<a \xFF='1'>x</a>", "<\xFF>x</\xFF>", "<a>x</a \xFF>",
          "<a><!-- \xE3\x81 --></a>", "<a/>\xC0\x80", "<a>\xED\xA0\x80\r</a>", "<a></b>\xFF",
          "<a>\xE7\xA0\x82\r</a>",
          // text for the root before the bytes: kept once
          "x<a>\xFF</a>", "\xE7\xA4\xAB</a\xE7>"}) {
        SCOPED_TRACE(body);
        const std::size_t before = ErrorList().size();
        DecodedParse expected;
        ASSERT_NO_FATAL_FAILURE(ParseDecodedText(mark + std::string(body), expected));
        const bool read = expected.read;
        const std::size_t errors = expected.errors;
        MessageRecorder boxes;
        std::string stream = mark + std::string(body);
        TDwXmlDocument document;
        EXPECT_EQ(ParseXmlStream(stream, document, 0), read);
        // The count before is taken ahead of both parses, so it covers the entries of the expected
        // parse and those of ParseXmlStream. Equal counts give 2 * errors, for example 1 + 1 = 2.
        EXPECT_EQ(ErrorList().size() - before, 2 * errors);
        if (errors > 0) {
            // The entry at before is the first one the expected parse added, so this checks that
            // ParseXmlStream's last message repeats it.
            EXPECT_EQ(ErrorList().back().Message, ErrorList()[before].Message);
        }
        EXPECT_EQ(boxes.texts.size(), read ? 0u : 1u);
        EXPECT_EQ(testing::TreeDifference(document.Root, expected.document.Root), "");
    }
}

TEST(XmlFile, UnparsableTextShowsOneMessage) {
    TempFolder folder;
    platform::WriteFileBytes(folder / "bad.xml", "<a><b></a>");
    MessageRecorder boxes;
    TDwXmlDocument document;
    EXPECT_FALSE(ReadXmlFile(folder / "bad.xml", document, 0));
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], u"XMLファイルの解析に失敗しました");
}

// A file missing on read, or a folder missing on write, throws EFileError instead of returning
// false.
TEST(XmlFile, AMissingFileRaisesTheFileError) {
    TempFolder folder;
    TDwXmlDocument document;
    EXPECT_THROW(ReadXmlFile(folder / "missing.xml", document, 0), platform::EFileError);
    EXPECT_THROW(WriteXmlFile(folder / "no" / "such" / "folder.xml", document, true),
                 platform::EFileError);
}

// LoadXmlText rewrites the stream itself before decoding: LF and CR become CRLF and the JIS pair
// becomes Shift_JIS bytes. It still reports the source encoding as JIS.
TEST(XmlFile, JisLineEndsBecomeCrLfBeforeDecoding) {
    std::string stream = "<a>\n\x1B$B:=\x1B(B\r</a>";
    std::vector<std::u16string> lines;
    std::int32_t encoding = 0;
    ASSERT_TRUE(LoadXmlText(stream, lines, encoding));
    EXPECT_EQ(encoding, kEncodingJis);
    EXPECT_EQ(stream, "<a>\r\n\x8D\xBB\r\n</a>");
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"<a>", u"砂", u"</a>"}));
}

TEST(XmlFile, DecodedTextIsWhatParseReads) {
    std::string stream = "<a>\n\x8D\xBB\r</a>";
    std::int32_t encoding = 0;
    // The decoded text has CRLF line breaks and ends with CRLF, even though the stream has no
    // final line break.
    EXPECT_EQ(DecodeXmlText(stream, encoding), u"<a>\r\n砂\r\n</a>\r\n");
    EXPECT_EQ(encoding, kEncodingShiftJis);
    stream = "\t<a/>";
    encoding = 0;
    // A stream starting with a tab decodes to nothing, and the encoding is left undetermined.
    EXPECT_EQ(DecodeXmlText(stream, encoding), std::nullopt);
    EXPECT_EQ(encoding, kEncodingUndetermined);
}

TEST(XmlFile, LoadRefusesUnknownCodes) {
    std::string stream = "<a/>";
    std::vector<std::u16string> lines;
    for (std::int32_t encoding : {8, -1}) {
        EXPECT_FALSE(LoadXmlText(stream, lines, encoding));
    }
}

// CRLF, LF and CR each end a line. A final break adds no empty line, and empty text gives no lines
// at all. JoinLines ends every line with CRLF.
TEST(XmlFile, LinesSplitAtCrLfAndCrLf) {
    EXPECT_EQ(SplitLines(u"a\r\nb\nc\rd"), (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(SplitLines(u"a\n\nb\r\n"), (std::vector<std::u16string>{u"a", u"", u"b"}));
    EXPECT_TRUE(SplitLines(u"").empty());
    EXPECT_EQ(JoinLines({u"a", u""}), u"a\r\n\r\n");
    // NormalizeLineBreaks must equal a split followed by a join. For example, "a\r" gives ["a"]
    // and then "a\r\n", and "" gives no lines and then "".
    for (const char16_t* text : {u"a\r\nb\nc\rd", u"a\n\nb\r\n", u"", u"\r", u"\n\r", u"x\r\r\n",
                                 u"ab", u"a\r\nb", u"\r\n\r\n", u"\na", u"a\r", u"\r\r\n\n"}) {
        EXPECT_EQ(NormalizeLineBreaks(text), JoinLines(SplitLines(text))) << platform::ToUtf8(text);
    }
}

}  // namespace
}  // namespace lithonote
