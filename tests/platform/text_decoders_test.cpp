// Our decoders against the system's conversion (iconv here, MultiByteToWideChar on Windows):
// every code of each encoding, ill-formed bytes, and line ends at every place of a block; the
// decoder of a reader's pieces against the whole-text decoder on the same bytes.
#include "platform/text_decoders.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/line_ends.h"
#include "platform/shift_jis_table.h"
#include "platform/text_encoding.h"
#include "platform/utf8.h"

namespace lithonote::platform {
namespace {

// What the system's conversion gives, its lines joined again.
std::u16string SystemLines(std::string_view bytes, TextEncoding encoding) {
    std::u16string text = DecodeText(bytes, encoding);
    NormalizeLineEndsInPlace(text);
    return text;
}

std::string Hex(std::string_view bytes) {
    std::string hex;
    for (const char c : bytes) {
        constexpr char kDigits[] = "0123456789ABCDEF";
        const auto byte = static_cast<unsigned char>(c);
        hex += {kDigits[byte >> 4], kDigits[byte & 15], ' '};
    }
    return hex;
}

// True when our decoder took every byte itself.
bool OursTakesAll(std::string_view bytes, TextEncoding encoding) {
    std::u16string text;
    const TDecodedPart part = encoding == TextEncoding::Utf8 ? DecodeUtf8Lines(bytes, text)
                                                             : DecodeShiftJisLines(bytes, text);
    return part.bytes == bytes.size();
}

// The decoder of the pieces a reader keeps knows the bytes exactly when the whole-text decoder
// takes them all, and then gives what it gives.
// Both with nothing readable past the bytes and with bytes of every kind after them (a text
// kept within a larger one), an LF first, which must not pair with a CR that ends the bytes.
void ExpectPieceDecoderAgrees(const std::string& bytes) {
    std::u16string whole;
    const bool takes_all = DecodeUtf8Lines(bytes, whole).bytes == bytes.size();
    const std::string within = bytes + "\n0123456789abcdef\r\n\xE7\xA0\x82\xFF<a>\r";
    for (const std::size_t readable : {bytes.size(), within.size()}) {
        std::u16string units(2 * bytes.size() + kKnownUtf8Room, u'\0');
        const std::optional<std::size_t> count = DecodeKnownUtf8Lines(
            std::string_view(within).substr(0, bytes.size()), readable, units.data());
        ASSERT_EQ(count.has_value(), takes_all) << Hex(bytes) << " readable " << readable;
        if (count) {
            units.resize(*count);
            ASSERT_EQ(units, whole) << Hex(bytes) << " readable " << readable;
        }
    }
}

TEST(TextDecoders, EveryShiftJisCodeAsTheSystemDecodesIt) {
    std::size_t our_singles = 0;
    std::size_t our_pairs = 0;
    for (unsigned lead = 0; lead < 0x100; ++lead) {
        std::vector<std::string> codes{std::string(1, static_cast<char>(lead))};
        for (unsigned trail = 0; lead >= 0x80 && trail < 0x100; ++trail) {
            codes.push_back({static_cast<char>(lead), static_cast<char>(trail)});
        }
        for (const std::string& code : codes) {
            // Our decoder stops mid-text and the system goes on; a CR ends it, no trail byte.
            const std::string bytes = "a" + code + "\r";
            ASSERT_EQ(DecodeTextLines(bytes, TextEncoding::ShiftJis),
                      SystemLines(bytes, TextEncoding::ShiftJis))
                << Hex(code);
            if (!OursTakesAll(bytes, TextEncoding::ShiftJis)) {
                continue;
            }
            if (code.size() == 1) {
                ++our_singles;
            } else if (shift_jis::LeadRow(lead) != shift_jis::kLeadCount) {
                ++our_pairs;
            }
        }
    }
    // ASCII and the half-width katakana; every two-byte code of the table.
    EXPECT_EQ(our_singles, 0x80 + 63);
    EXPECT_EQ(our_pairs, 9604);
}

TEST(ShiftJisTable, LeadBytesAreTheTwoRangesOfCodePage932) {
    // The edges of both ranges, the half-width katakana between them, and the bytes around.
    const std::vector<std::pair<unsigned, bool>> cases{
        {0x00, false}, {0x40, false}, {0x7F, false}, {0x80, false}, {0x81, true}, {0x85, true},
        {0x9F, true},  {0xA0, false}, {0xA1, false}, {0xDF, false}, {0xE0, true}, {0xEF, true},
        {0xF0, true},  {0xFC, true},  {0xFD, false}, {0xFF, false}};
    for (const auto& [byte, lead] : cases) {
        EXPECT_EQ(shift_jis::IsLeadByte(byte), lead) << std::hex << byte;
    }
}

TEST(TextDecoders, EveryUnicodeCharacterInUtf8AsTheSystemDecodesIt) {
    std::u16string characters;
    for (char32_t code = 1; code <= 0x10FFFF; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF) {
            continue;
        }
        if (code < 0x10000) {
            characters += static_cast<char16_t>(code);
        } else {
            characters += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            characters += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    const std::string bytes = ToUtf8(characters);
    ASSERT_TRUE(OursTakesAll(bytes, TextEncoding::Utf8));
    EXPECT_EQ(DecodeTextLines(bytes, TextEncoding::Utf8), SystemLines(bytes, TextEncoding::Utf8));
    ExpectPieceDecoderAgrees(bytes);
}

TEST(TextDecoders, IllFormedUtf8AsTheSystemDecodesIt) {
    // Every one- and two-byte sequence, and longer ones around the edges of each byte's range.
    const std::vector<unsigned> edges{0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F,
                                      0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xF4, 0xFF};
    const std::vector<unsigned> leads{0xE0, 0xE1, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xF8};
    std::vector<std::string> sequences;
    for (unsigned first = 0; first < 0x100; ++first) {
        for (unsigned second = 0; second < 0x100; ++second) {
            sequences.push_back({static_cast<char>(first), static_cast<char>(second)});
        }
    }
    for (const unsigned lead : leads) {
        for (const unsigned second : edges) {
            for (unsigned third = 0; third < 0x100; ++third) {
                const std::string three{static_cast<char>(lead), static_cast<char>(second),
                                        static_cast<char>(third)};
                sequences.push_back(three);
                for (const unsigned fourth : edges) {
                    if (lead >= 0xF0 && (third & 0x3F) % 9 == 0) {
                        sequences.push_back(three + static_cast<char>(fourth));
                    }
                }
            }
        }
    }
    for (const std::string& sequence : sequences) {
        // Cut off by the end of the text too.
        for (const std::string& bytes : {"a" + sequence + "z", "a" + sequence}) {
            ASSERT_EQ(DecodeTextLines(bytes, TextEncoding::Utf8),
                      SystemLines(bytes, TextEncoding::Utf8))
                << Hex(bytes);
            ExpectPieceDecoderAgrees(bytes);
        }
    }
}

TEST(TextDecoders, IllFormedUtf8AmidJapaneseAsTheSystemDecodesIt) {
    // Three-byte sequences at every place of a block, between runs of Japanese that the decoder
    // takes a block at a time.
    const std::string japanese = "\xE5\xBA\xA6\xE7\xB5\x8C\xE6\x83\x85";  // three characters
    const std::vector<unsigned> edges{0x00, 0x0A, 0x0D, 0x41, 0x7F, 0x80, 0x8F, 0x90,
                                      0x9F, 0xA0, 0xBF, 0xC0, 0xC2, 0xE3, 0xF0, 0xFF};
    for (const unsigned lead : {0xE0U, 0xE3U, 0xEDU, 0xEFU}) {
        for (const unsigned second : edges) {
            for (const unsigned third : edges) {
                const std::string sequence{static_cast<char>(lead), static_cast<char>(second),
                                           static_cast<char>(third)};
                for (std::size_t place = 0; place < 16; ++place) {
                    const std::string bytes = std::string(place % 3, 'a') +
                                              japanese.substr(0, place / 3 * 3) + sequence +
                                              japanese + japanese + "\r\n" + japanese;
                    ASSERT_EQ(DecodeTextLines(bytes, TextEncoding::Utf8),
                              SystemLines(bytes, TextEncoding::Utf8))
                        << Hex(bytes);
                    ExpectPieceDecoderAgrees(bytes);
                }
            }
        }
    }
}

struct LinesCase {
    const char* what;
    TextEncoding encoding;
    std::string bytes;
    std::u16string text;
};

std::string PrintCase(const ::testing::TestParamInfo<LinesCase>& info) {
    return info.param.what;
}

class DecodedLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(DecodedLines, EndWithCrLf) {
    EXPECT_EQ(DecodeTextLines(GetParam().bytes, GetParam().encoding), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecodedLines,
    ::testing::Values(
        LinesCase{"Empty", TextEncoding::Utf8, "", u""},
        LinesCase{"OpenEnd", TextEncoding::Utf8, "a", u"a\r\n"},
        LinesCase{"EveryKind", TextEncoding::Utf8, "a\rb\nc\r\n\n\rd",
                  u"a\r\nb\r\nc\r\n\r\n\r\nd\r\n"},
        LinesCase{"CrBeforeBadByte", TextEncoding::Utf8, "a\r\xFF\nb", u"a\r\n\uFFFD\r\nb\r\n"},
        LinesCase{"ShiftJis", TextEncoding::ShiftJis, "\x8D\xBB\r\xB1\n", u"砂\r\nｱ\r\n"},
        LinesCase{"Utf16LittleEndian", TextEncoding::Utf16LittleEndian,
                  std::string("a\0\r\0\n\0\r\0", 8), u"a\r\n\r\n"},
        LinesCase{"Utf16BigEndianHalfUnit", TextEncoding::Utf16BigEndian,
                  std::string("\0a\0\n\x30", 5), u"a\r\n\uFFFD\r\n"},
        LinesCase{"Utf7", TextEncoding::Utf7, "a+ZfI-\nb", u"a\u65F2\r\nb\r\n"}),
    PrintCase);

// Texts of pieces drawn at random: line ends of every kind at every place of a 16-byte block,
// characters of one to four bytes across block ends, ill-formed bytes between them.
TEST(TextDecoders, RandomTextsAsTheSystemDecodesThem) {
    struct Pieces {
        TextEncoding encoding;
        std::vector<std::string> pieces;
    };
    const std::vector<Pieces> encodings{
        {TextEncoding::Utf8,
         {"a", "bc", "\r", "\n", "\r\n", "\xC3\xA9", "\xE3\x81\x82", "\xF0\xA0\xAE\xB7", "\xFF",
          "\xE3\x81", "\x80", "0123456789abcdef",
          // Japanese runs long enough for whole blocks, and the leads whose forms need a look
          "\xE5\xBA\xA6\xE7\xB5\x8C\xE6\x83\x85\xE5\xA0\xB1\xE9\xAB\x98", "\xEF\xBC\x88",
          "\xE0\xA0\x80", "\xE0\x9F\xBF", "\xED\x9F\xBF", "\xED\xA0\x80", "\xE3\xC0\x80"}},
        {TextEncoding::ShiftJis,
         {"a", "bc", "\r", "\n", "\r\n", "\x82\xA0", "\xB1", "\x81", "\x80", "\xA0", "\xFD",
          "\x85\x40", "\xF0\x40", "0123456789abcdef"}},
        {TextEncoding::Utf16LittleEndian,
         {std::string("a\0", 2), std::string("\r\0", 2), std::string("\n\0", 2),
          std::string("\r\0\n\0", 4), "\x42\x30", std::string("\0\xD8", 2), "x"}},
        {TextEncoding::Utf16BigEndian,
         {std::string("\0a", 2), std::string("\0\r", 2), std::string("\0\n", 2),
          std::string("\0\r\0\n", 4), "\x30\x42", std::string("\xDC\0", 2), "x"}},
    };
    std::mt19937 random(18);
    for (const Pieces& kind : encodings) {
        for (int round = 0; round < 4000; ++round) {
            std::string bytes;
            const std::size_t count = random() % 40;
            for (std::size_t i = 0; i < count; ++i) {
                bytes += kind.pieces[random() % kind.pieces.size()];
            }
            ASSERT_EQ(DecodeTextLines(bytes, kind.encoding), SystemLines(bytes, kind.encoding))
                << Hex(bytes);
            if (kind.encoding == TextEncoding::Utf8) {
                ExpectPieceDecoderAgrees(bytes);
            }
        }
    }
}

}  // namespace
}  // namespace lithonote::platform
