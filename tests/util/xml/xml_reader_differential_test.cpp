// The reader against its plainest form: the same tree and the same message, on hand-picked
// texts and on many short texts made of the characters the reader looks at. The reader of
// UTF-8 bytes against the reader of their decoded text, on the same texts in UTF-8, whole and
// in pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/text_encoding.h"
#include "platform/utf8.h"
#include "tests/support/reference_reader.h"
#include "util/error/error_report.h"
#include "util/xml/interned_names.h"
#include "util/xml/xml_text.h"

namespace lithonote {
namespace {

using testing::ReferenceRead;
using testing::TreeDifference;

void ExpectSameAsReference(std::u16string_view text) {
    TDwXmlDocument expected;
    const std::u16string message = ReferenceRead(expected, text);
    TDwXmlDocument document;
    const std::size_t errors = ErrorList().size();
    const bool read = Parse(document, text, 1);
    const std::string shown = platform::ToUtf8(std::u16string(text));
    EXPECT_EQ(read, message.empty()) << shown;
    if (!read) {
        ASSERT_EQ(ErrorList().size(), errors + 1) << shown;
        EXPECT_EQ(ErrorList().back().Message, message) << shown;
    }
    EXPECT_EQ(TreeDifference(document.Root, expected.Root), "") << shown;

    // The same text in UTF-8, read as it stands and decoded first (its line ends become CR LF).
    const std::string bytes = platform::ToUtf8(std::u16string(text));
    // The message each adds to the error list, empty for none.
    const auto message_of = [](const auto& reader) {
        const std::size_t before = ErrorList().size();
        reader();
        return ErrorList().size() > before ? ErrorList().back().Message : std::u16string();
    };
    TDwXmlDocument decoded;
    bool read_decoded = false;
    const std::u16string decoded_message = message_of([&] {
        read_decoded =
            Parse(decoded, platform::DecodeTextLines(bytes, platform::TextEncoding::Utf8), 3);
    });
    TDwXmlDocument in_place;
    bool read_in_place = false;
    const std::u16string in_place_message =
        message_of([&] { read_in_place = ParseUtf8(in_place, bytes, 3).value(); });
    EXPECT_EQ(read_in_place, read_decoded) << shown;
    EXPECT_EQ(in_place_message, decoded_message) << shown;
    EXPECT_EQ(TreeDifference(in_place.Root, decoded.Root), "") << shown;

    // The same bytes arriving in pieces, so that a piece ends at every place of the text.
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{16}}) {
        std::size_t given = std::min(piece, bytes.size());
        std::string start = bytes.substr(0, given);
        const std::function<bool(std::string&)> next_piece = [&](std::string& held) {
            const std::size_t next = std::min(piece, bytes.size() - given);
            held.append(bytes, given, next);
            given += next;
            return next > 0;
        };
        TDwXmlDocument in_pieces;
        bool read_in_pieces = false;
        const std::u16string in_pieces_message = message_of(
            [&] { read_in_pieces = ParseUtf8Pieces(in_pieces, start, next_piece, 3).value(); });
        EXPECT_EQ(read_in_pieces, read_in_place) << shown << " in pieces of " << piece;
        EXPECT_EQ(in_pieces_message, in_place_message) << shown << " in pieces of " << piece;
        EXPECT_EQ(TreeDifference(in_pieces.Root, in_place.Root), "") << shown;
    }
}

const std::vector<std::u16string>& HandPickedTexts() {
    static const std::vector<std::u16string> texts{
        u"",
        u"<a>1</a><b/><c /><d x='1'/>",
        u"<a>  x   y  </a><b>x<c/>y</b><d>\r\n p\t \tq\r\n r </d>",
        u"<a><!-- 1 > 2 --></a>",
        u"<a><!-- it's --><b/></a>",
        u"<a x=\"1>0\" y='<'>t</a>",
        u"<?xml version=\"1.0\" encoding=\"UTF-16\" ?>\r\n<?target?><!DOCTYPE a><a/>",
        u"<a>&amp;lt;&amp;;&#60;&lt&ltx&l&</a>",
        u"<a>x &amp;  &lt; \t y&quot</a>",
        u"</a>",
        u"</>",
        u"<a><b></a>",
        u"<a><b>",
        u"<a",
        u"<a x='>",
        u"a>",
        u"<>",
        u"<a\r\nx='1'>t</a\r\n>",
        u"<a x='1' />",
        u"<a/ >",
        u"<?pi x ? >",
        u"<!-- '-->' -->",
        u"<!-->",
        u"<a>\t\t x\t</a>tail",
        u"lead<a/>",
        u"<定義リスト_定義><定義_シンボル>記号A0</定義_シンボル></定義リスト_定義>",
        u"<a\nb>砂 \r 礫\n</a\r\nb>",
        u"<データ x='\r'>\U0002000B &amp;\u00E9</データ>",
        u"</データ\n>",
        // End tags that look like the current node's and are not, or are only when read
        // through: quotes in the name, a longer or shorter name, a blank or a slash.
        u"<a\"b\">t</a\"b\">",
        u"<a'b c'>t</a'b>'>",
        u"<ab>t</a>",
        u"<a>t</ab>",
        u"<a>t</a",
        u"<a>t</a/>",
        u"<a>t</a >x",
        u"<a><b>t</b>u</a>",
    };
    return texts;
}

TEST(XmlReaderDifferential, HandPickedTexts) {
    for (const std::u16string& text : HandPickedTexts()) {
        ExpectSameAsReference(text);
    }
}

// Names the process no longer interns are made by each parse.
TEST(XmlReaderDifferential, HandPickedTextsOnceTheInternedNamesAreFull) {
    xml_detail::InternedNames& interned = xml_detail::ProcessInternedNames();
    for (std::uint32_t i = 0; !interned.Full(); ++i) {
        const std::string name = "filler_" + std::to_string(i);
        interned.Add({reinterpret_cast<const unsigned char*>(name.data()), name.size()}, i, 1,
                     u"filler");
    }
    for (const std::u16string& text : HandPickedTexts()) {
        ExpectSameAsReference(text);
    }
}

TEST(XmlReaderDifferential, ShortTextsOfTheCharactersThatMatter) {
    constexpr std::u16string_view kAlphabet = u"<<>>//?!--\"'&&amplt;gtquos \t\t\r\nab=xy砂é";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> letter(0, kAlphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> length(0, 40);
    for (int round = 0; round < 3000; ++round) {
        std::u16string text;
        for (std::size_t k = length(random); k > 0; --k) {
            text += kAlphabet[letter(random)];
        }
        ExpectSameAsReference(text);
        if (HasFailure()) {
            break;
        }
    }
}

// Runs long enough to cross the reader's eight-character steps (sixteen bytes in UTF-8) at every
// offset, of ASCII and of Japanese.
TEST(XmlReaderDifferential, LongRunsBetweenMarks) {
    for (std::size_t run = 0; run < 40; ++run) {
        const std::u16string filler(run, run % 2 == 0 ? u'x' : u'砂');
        const std::u16string blanks(run, u' ');
        ExpectSameAsReference(u"<a" + blanks + u"b='" + filler + u">'" + filler + u">" + filler +
                              u"&amp;" + blanks + filler + u"</a" + filler + u">");
    }
}

// A node's text of one piece is made where it stays; around the size past which a string is a
// heap block of its own, in ASCII and in Japanese (three bytes a character in UTF-8).
TEST(XmlReaderDifferential, TextsOfOnePieceAroundTheLargeStringSize) {
    for (const std::size_t size : {1000u, 1364u, 1365u, 2046u, 2047u, 2048u, 2049u, 5000u}) {
        for (const char16_t c : {u'x', u'砂'}) {
            ExpectSameAsReference(u"<a><b>" + std::u16string(size, c) + u"</b></a>");
        }
    }
}

}  // namespace
}  // namespace lithonote
