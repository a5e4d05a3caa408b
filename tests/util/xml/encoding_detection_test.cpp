#include "util/xml/encoding_detection.h"

#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <memory>
#include <string>

namespace lithonote {
namespace {

struct BytesCase {
    const char* what;
    std::string bytes;
    std::int32_t code;
};

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

std::string PrintCase(const ::testing::TestParamInfo<BytesCase>& info) {
    return info.param.what;
}

class FirstBytes : public ::testing::TestWithParam<BytesCase> {};

TEST_P(FirstBytes, DecideTheEncoding) {
    EXPECT_EQ(DetectXmlEncoding(GetParam().bytes), GetParam().code);
}

const std::string kBlanks127(127, ' ');
const std::string kAscii300(300, 'x');
// Declared Shift_JIS, UTF-8 that is not (情報: "\xA0" is no Shift_JIS), and 情 straddling the
// 256 bytes detection reads, as in real boring files.
const std::string kUtf8Cut256 = [] {
    std::string bytes = "<?xml version=\"1.0\" encoding=\"shift_jis\"?><a>\xE6\x83\x85\xE5\xA0\xB1";
    bytes += std::string(254 - bytes.size(), 'x');
    return bytes + "\xE6\x83\x85</a>";
}();

INSTANTIATE_TEST_SUITE_P(
    Table, FirstBytes,
    ::testing::Values(
        BytesCase{"ZeroLess", Bytes({0x00, 0x3C, 0x00, 0x61}), 2},
        BytesCase{"ZeroBlank", Bytes({0x00, 0x20}), 2},
        BytesCase{"ZeroOther", Bytes({0x00, 0x41}), 0}, BytesCase{"Empty", "", 0},
        BytesCase{"LineBreak", "\n<a/>", 0}, BytesCase{"Tab", "\t<a/>", 0},
        BytesCase{"Control1F", Bytes({0x1F, 0x3C}), 0},
        BytesCase{"BigEndianMark", Bytes({0xFE, 0xFF, 0x00, 0x3C}), 2},
        BytesCase{"FeOther", Bytes({0xFE, 0x00}), 0},
        BytesCase{"LittleEndianMark", Bytes({0xFF, 0xFE, 0x3C, 0x00}), 1},
        BytesCase{"FfOther", Bytes({0xFF, 0xFF}), 0},
        BytesCase{"Utf8Mark", Bytes({0xEF, 0xBB, 0xBF, 0x3C}), 3},
        BytesCase{"Utf8MarkCut", Bytes({0xEF, 0xBB, 0x3C}), 0},
        BytesCase{"Ef41", Bytes({0xEF, 0x41}), 4}, BytesCase{"EfOther", Bytes({0xEF, 0x00}), 0},
        BytesCase{"PlusA", "+ADw-a+AD4-", 4}, BytesCase{"PlusOther", "+B", 0},
        BytesCase{"BlankZero", Bytes({0x20, 0x00, 0x3C, 0x00}), 1},
        BytesCase{"BlanksThenPlus", "   +ADw-", 4}, BytesCase{"BlanksThenLess", "  <a/>", 5},
        BytesCase{"PlusAtIndex127", std::string(127, ' ') + "+", 4},
        BytesCase{"BlanksUpTo127", std::string(128, ' ') + "+", 0},
        BytesCase{"LessZero", Bytes({0x3C, 0x00, 0x61, 0x00}), 1},
        BytesCase{"LessAscii", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", 5},
        BytesCase{"Letter", "a<b/>", 0}, BytesCase{"HighByte", Bytes({0x81, 0x40}), 0},
        // First bytes that pass the Shift_JIS scan, and what comes after them.
        BytesCase{"AsciiWindowThenUtf8", "<a>" + kAscii300 + "\xE3\x81\x82</a>", 3},
        BytesCase{"AsciiWindowThenBadUtf8", "<a>" + kAscii300 + "\xE3\x81\x82\xFF</a>", 5},
        BytesCase{"AsciiWindowThenShiftJis", "<a>" + kAscii300 + "\x8D\xBB</a>", 5},
        BytesCase{"Utf8ThatIsShiftJisToo", "<a>\xE7\xA0\x82\xE7\xA4\xAB</a>", 5},
        BytesCase{"Utf8NotShiftJis", "<a>\xE7\xA0\x82\xE7\xA4\xAB\xE3\x81\x82</a>", 3},
        // The declaration decides between the two only where every byte allows both.
        BytesCase{"DeclaredUtf8ThatIsShiftJisToo",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xE8\xAA\xBF\xE6\x9F\xBB</a>", 3},
        BytesCase{"DeclaredShiftJisThatIsUtf8Too",
                  "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a>\xE8\xAA\xBF\xE6\x9F\xBB</a>",
                  5},
        // Nothing past the bytes read is a byte of the stream: a character that the end of the
        // 256 bytes cuts, or the end of a short stream, ends the UTF-8 scan; a lone "<" or blank
        // is no UTF-16.
        BytesCase{"Utf8CutByThe256Bytes", kUtf8Cut256, 3},
        BytesCase{"Utf8CutByTheEnd", "<a>\xE6\x83\x85\xE5\xA0", 3}, BytesCase{"LoneLess", "<", 5},
        BytesCase{"LoneBlank", " ", 0}, BytesCase{"BlanksToTheEnd", "   ", 0}),
    PrintCase);

class Guess : public ::testing::TestWithParam<BytesCase> {};

TEST_P(Guess, ByBytePatterns) {
    EXPECT_EQ(GuessEncodingFromBytes(GetParam().bytes), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, Guess,
    ::testing::Values(BytesCase{"AllAscii", "<a>abc</a>", 5},
                      BytesCase{"JisEscape", "<a>\x1B$B$\"\x1B(B</a>", 6},
                      BytesCase{"JisEscapeCutByBuffer", "<a>\x1B$", 5},
                      BytesCase{"ShiftJisKanji", "<a>\x8A\xBF\x8E\x9A</a>", 5},
                      BytesCase{"ShiftJisHalfWidth", "<a>\xB1\xB2</a>", 5},
                      BytesCase{"BadShiftJisAndUtf8", "<a>\xE3\x81\x82\xE3\x81\x3C</a>", 0},
                      BytesCase{"Utf8ThreeBytes", "<a>\xC3\xA9\xF0\x9F\x98\x80</a>", 3},
                      BytesCase{"Utf8BadFollower", "<a>\xF0\x41\xA0\xA0</a>", 0},
                      BytesCase{"Utf8Overlong", "<a>\xC0\xA0\xF5</a>", 0},
                      BytesCase{"EucKanji", "<a>\xB4\xC1\xBB\xFA</a>", 7},
                      BytesCase{"EucHalfWidthKatakana", "<a>\x8E\xB1\xF0\xA1</a>", 7},
                      BytesCase{"EucBadSecond", "<a>\xF0\x80</a>", 0},
                      BytesCase{"NotEuc", "<a>\xFF</a>", 0}),
    PrintCase);

TEST(Guess, LooksOnlyAtTheFirst255BytesAndNeverPastTheBuffer) {
    // A bad byte at index 255 is outside the window.
    std::string bytes(255, 'a');
    EXPECT_EQ(GuessEncodingFromBytes(bytes + "\xFF"), 5);
    // A lead byte near the end whose followers lie beyond the buffer: the scan stops there.
    // Each buffer is an allocation of its exact size, so the sanitizer sees any overread.
    for (const std::string& tail :
         {std::string("\xFC\x80"), std::string("\xF8"), std::string("\xE3\x81"),
          std::string("\x8E"), std::string("\x1B$")}) {
        const std::string bytes_cut = std::string(254, 'a') + tail;
        const auto exact = std::make_unique<char[]>(bytes_cut.size());
        std::copy(bytes_cut.begin(), bytes_cut.end(), exact.get());
        const std::string_view view(exact.get(), bytes_cut.size());
        EXPECT_NE(GuessEncodingFromBytes(view), 6) << tail;
        EXPECT_EQ(DeclaredXmlEncoding(view), 0);
    }
    // A UTF-8 lead byte at the end of the window whose followers the buffer cuts off.
    EXPECT_EQ(GuessEncodingFromBytes(std::string(254, 'a') + "\xFC\x80"), 3);
}

class Declaration : public ::testing::TestWithParam<BytesCase> {};

TEST_P(Declaration, NamesTheEncoding) {
    EXPECT_EQ(DeclaredXmlEncoding(GetParam().bytes), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Declarations, Declaration,
    ::testing::Values(
        BytesCase{"ShiftJis", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>", 5},
        BytesCase{"Sjis", "<?xml encoding='sjis'?>", 5},
        BytesCase{"Utf8Spaces", "<?xml version='1.0' encoding = \"UTF-8\"?>", 3},
        BytesCase{"Jis", "<?xml encoding=\"ISO-2022-JP\"?>", 6},
        BytesCase{"Euc", "<?xml encoding=\"EUC-JP\"?>", 7},
        BytesCase{"Utf16", "<?xml encoding=\"UTF-16\"?>", 1},
        BytesCase{"Utf16Be", "<?xml encoding=\"utf_16be\"?>", 2},
        BytesCase{"Unknown", "<?xml encoding=\"latin1\"?>", 0},
        BytesCase{"NoBlankAfterXml", "<?xml\tencoding=\"UTF-8\"?>", 0},
        BytesCase{"EndsBeforeEncoding", "<?xml version=\"1.0\"?><a encoding=\"UTF-8\"/>", 0},
        BytesCase{"EncodingInsideQuotes", "<?xml version=\"encoding='utf-8'\"?>", 0},
        BytesCase{"EscapedQuote", "<?xml v=\"\\\" encoding='utf-8'\"?>", 0},
        BytesCase{"NoEquals", "<?xml encoding \"utf-8\"?>", 0},
        BytesCase{"NoQuote", "<?xml encoding=utf-8?>", 0},
        BytesCase{"Unclosed", "<?xml encoding=\"utf-8", 0},
        BytesCase{"NoLess", "?xml encoding=\"utf-8\"", 0},
        BytesCase{"LateDeclaration", std::string(250, ' ') + "<?xml encoding=\"utf-8\"?>", 0}),
    PrintCase);

// The start of a stream tells what the whole tells, unless the whole must be seen: a start that
// looks like Shift_JIS, or one shorter than the bytes detection reads.
TEST(DetectStart, TellsWhatTheWholeTellsOrNothing) {
    const std::string tail(300, 'x');
    const std::string japanese = "<a>\xE6\xA8\x99\xE6\xBA\x96</a>";  // 標準
    struct StartCase {
        std::string start;
        std::optional<std::int32_t> expected;
    };
    const StartCase cases[] = {
        {"\xEF\xBB\xBF<a>" + tail, kEncodingUtf8},
        {"\xFF\xFE<\x00" + tail, kEncodingUtf16LittleEndian},
        {japanese + tail, kEncodingUtf8},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>" + tail, std::nullopt},  // looks Shift_JIS
        {"\xEF\xBB\xBF<a>x</a>", std::nullopt},                                  // too short
    };
    for (const StartCase& c : cases) {
        EXPECT_EQ(DetectXmlEncodingOfStart(c.start), c.expected) << c.start.substr(0, 20);
        if (c.expected) {
            EXPECT_EQ(DetectXmlEncoding(c.start + "\xFF\xFF"), *c.expected);
        }
    }
}

}  // namespace
}  // namespace lithonote
