// EUC-JP and ISO-2022-JP to Shift_JIS for saving: each case's bytes and count, every result
// read back by our own Shift_JIS decoder as well-formed code page 932, and every code of both
// planes the same through either encoding.
#include "sdk/shift_jis_conversion.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/shift_jis_table.h"
#include "platform/text_decoders.h"

namespace lithonote::sdk {
namespace {

std::string Hex(std::string_view bytes) {
    std::string hex;
    for (const char c : bytes) {
        constexpr char kDigits[] = "0123456789ABCDEF";
        const auto byte = static_cast<unsigned char>(c);
        hex += {kDigits[byte >> 4], kDigits[byte & 15], ' '};
    }
    return hex;
}

// Every byte a code page 932 code our decoder knows, and none of ISO-2022-JP's shifts left.
void ExpectWellFormed(const std::string& bytes) {
    EXPECT_EQ(platform::KnownShiftJisLength(bytes), bytes.size()) << Hex(bytes);
    EXPECT_EQ(bytes.find_first_of("\x1B\x0E\x0F"), std::string::npos) << Hex(bytes);
}

enum class From { Euc, Iso2022 };

struct ConversionCase {
    const char* name;
    From from;
    std::string input;
    std::string expected;
    std::size_t replaced;
};

void PrintTo(const ConversionCase& c, std::ostream* out) {
    *out << c.name;
}

ShiftJisConversion Convert(From from, std::string_view bytes) {
    return from == From::Euc ? EucJpToShiftJis(bytes) : Iso2022JpToShiftJis(bytes);
}

class ShiftJisConversionCases : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ShiftJisConversionCases, GivesTheBytesAndCount) {
    const ConversionCase& c = GetParam();
    const ShiftJisConversion result = Convert(c.from, c.input);
    EXPECT_EQ(Hex(result.bytes), Hex(c.expected));
    EXPECT_EQ(result.replaced, c.replaced);
    ExpectWellFormed(result.bytes);
}

// JIS X 0208 地層 is 43 4F 41 58 (EUC-JP C3 CF C1 D8, Shift_JIS 92 6E 91 77).
const ConversionCase kCases[] = {
    // Line ends of every kind and the markup stay byte for byte.
    {"euc_ascii_line_ends", From::Euc, "<a b='1'>x\r\ny\nz\r\t</a>\r\n",
     "<a b='1'>x\r\ny\nz\r\t</a>\r\n", 0},
    {"iso_ascii_line_ends", From::Iso2022, "<a>x\r\ny\nz\r</a>\n", "<a>x\r\ny\nz\r</a>\n", 0},
    {"euc_jis0208", From::Euc, "<a>\xC3\xCF\xC1\xD8</a>", "<a>\x92\x6E\x91\x77</a>", 0},
    // NEC row 13 (①) and the NEC-selected IBM extensions of row 89 (纊), where code page 932
    // and Windows' EUC-JP have them.
    {"euc_nec_rows", From::Euc, "\xAD\xA1\xF9\xA1", "\x87\x40\xED\x40", 0},
    // Rows JIS X 0208 leaves empty and the user-defined rows: "?".
    {"euc_empty_and_user_rows", From::Euc, "\xA9\xA1\xF5\xA1\xFE\xFE", "???", 3},
    {"euc_katakana", From::Euc, "\x8E\xB1\x8E\xDF", "\xB1\xDF", 0},
    {"euc_katakana_past_the_set", From::Euc, "\x8E\xE0x", "?x", 1},
    // JIS X 0212 plane: 髙 and 﨑 (IBM extensions in eucJP-ms's row 84), 丨, ￤, ⅰ.
    {"euc_jis0212_kept", From::Euc, "\x8F\xF4\xFB\x8F\xF4\xBD\x8F\xB0\xA9\x8F\xA2\xC3\x8F\xF3\xF3",
     "\xFB\xFC\xFA\xB1\xFA\x68\xFA\x55\xFA\x40", 0},
    // á (JIS X 0212 2B 21) and a user-defined code: not in code page 932.
    {"euc_jis0212_lacking", From::Euc,
     "a\x8F\xAB\xA1"
     "b\x8F\xF5\xA1",
     "a?b?", 2},
    {"euc_invalid_bytes", From::Euc, "\x80\xA0\xFF\x8D", "????", 4},
    // Cut short: one "?", and the byte that cut it is read again.
    {"euc_cut_short", From::Euc, "\xC3<\x8E\r\n\x8F\xB0<\x8F</a>\xC3", "?<?\r\n?<?</a>?", 5},
    {"iso_jis0208", From::Iso2022, "<a>\x1B$BCOAX\x1B(B</a>", "<a>\x92\x6E\x91\x77</a>", 0},
    {"iso_jis0208_1978", From::Iso2022, "\x1B$@CO\x1B(Bx", "\x92\x6Ex", 0},
    {"iso_jis0208_long_form", From::Iso2022, "\x1B$(BCO\x1B(Bx", "\x92\x6Ex", 0},
    // Line ends inside the two-byte set, as some writers leave them.
    {"iso_line_end_in_kanji", From::Iso2022, "\x1B$BCO\r\nAX\x1B(B", "\x92\x6E\r\n\x91\x77", 0},
    {"iso_katakana_escape", From::Iso2022, "\x1B(I1_`\x1B(Bx", "\xB1\xDF?x", 1},
    {"iso_katakana_shift", From::Iso2022,
     "a\x0E"
     "1_\x0F"
     "b",
     "a\xB1\xDF"
     "b",
     0},
    // SI goes back to the set of before: kanji here.
    {"iso_shift_within_kanji", From::Iso2022,
     "\x1B$BCO\x0E"
     "1\x0F"
     "AX\x1B(B",
     "\x92\x6E\xB1\x91\x77", 0},
    // JIS X 0201 roman: Shift_JIS's own one-byte half, the same bytes.
    {"iso_roman", From::Iso2022, "\x1B(J\\~a\x1B(B", "\\~a", 0},
    {"iso_jis0212", From::Iso2022, "\x1B$(Dt{+!\x1B(B", "\xFB\xFC?", 1},
    {"iso_half_a_character", From::Iso2022, "\x1B$BC\x1B(B<a>C", "?<a>C", 1},
    {"iso_half_a_character_at_end", From::Iso2022, "\x1B$BCOA", "\x92\x6E?", 1},
    {"iso_eight_bit", From::Iso2022, "a\xB1\xC3\xCF", "a???", 3},
    {"iso_escape_cut_short", From::Iso2022, "a\x1B", "a?", 1},
    {"iso_escape_without_final", From::Iso2022, "a\x1B$\r\n", "a?\r\n", 1},
    {"iso_escape_not_a_designation", From::Iso2022, "\x1B<a>", "?<a>", 1},
    // Sets code page 932 lacks: a "?" a character; G1 to G3 left to their shifts.
    {"iso_other_sets", From::Iso2022, "\x1B(Hab\x1B$A!!\"\"\x1B(B\x1B)Ix\x1B.A\x1BNAy", "????x?y",
     5},
};

INSTANTIATE_TEST_SUITE_P(All, ShiftJisConversionCases, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The JIS X 0212 plane's characters are themselves in code page 932, not only well-formed.
TEST(ShiftJisConversion, JisX0212CharactersReadBackAsThemselves) {
    const ShiftJisConversion result = EucJpToShiftJis(
        "\x8F\xF4\xFB\x8F\xF4\xBD\x8F\xB0\xA9\x8F\xA2\xF1\x8F\xF3\xF3\x8F\xD4\xE3\x8F\xA2\xB7");
    std::u16string text;
    EXPECT_EQ(platform::DecodeShiftJisLines(result.bytes, text).bytes, result.bytes.size());
    EXPECT_EQ(text, u"髙﨑丨№ⅰ纊～");
    EXPECT_EQ(result.replaced, 0U);
}

// Every code of both planes, through EUC-JP and through ISO-2022-JP: the same bytes and count,
// well-formed, one code or one "?". Between them they reach every character of code page 932
// but the user-defined ones.
TEST(ShiftJisConversion, EveryCodeTheSameThroughEither) {
    std::set<char16_t> reached;
    for (const char* plane : {"", "\x8F"}) {
        for (unsigned first = 0x21; first <= 0x7E; ++first) {
            for (unsigned second = 0x21; second <= 0x7E; ++second) {
                const std::string euc = std::string(plane) + static_cast<char>(first | 0x80) +
                                        static_cast<char>(second | 0x80);
                const std::string iso = std::string(*plane == 0 ? "\x1B$B" : "\x1B$(D") +
                                        static_cast<char>(first) + static_cast<char>(second);
                const ShiftJisConversion from_euc = EucJpToShiftJis(euc);
                const ShiftJisConversion from_iso = Iso2022JpToShiftJis(iso);
                ASSERT_EQ(from_euc.bytes, from_iso.bytes) << Hex(euc);
                ASSERT_EQ(from_euc.replaced, from_iso.replaced) << Hex(euc);
                ASSERT_EQ(from_euc.bytes.size(), from_euc.replaced == 1 ? 1U : 2U) << Hex(euc);
                std::u16string text;
                ASSERT_EQ(platform::DecodeShiftJisLines(from_euc.bytes, text).bytes,
                          from_euc.bytes.size())
                    << Hex(euc);
                if (from_euc.replaced == 0) {
                    reached.insert(text.at(0));
                }
            }
        }
    }
    namespace table = platform::shift_jis;
    std::size_t characters = 0;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        const std::size_t row = table::LeadRow(lead);
        if (row == table::kLeadCount || (lead >= 0xF0 && lead <= 0xF9)) {
            continue;
        }
        for (unsigned trail = table::kFirstTrail; trail <= table::kLastTrail; ++trail) {
            const char16_t unit =
                table::kDoubleByteUnits[row * table::kTrailCount + (trail - table::kFirstTrail)];
            if (unit != 0) {
                ++characters;
                EXPECT_TRUE(reached.contains(unit)) << std::hex << lead << trail;
            }
        }
    }
    EXPECT_GT(characters, 7000U);
}

TEST(ShiftJisConversion, EveryHalfWidthKatakana) {
    for (unsigned byte = 0xA1; byte <= 0xFE; ++byte) {
        const std::string euc = {'\x8E', static_cast<char>(byte)};
        const std::string iso = std::string("\x1B(I") + static_cast<char>(byte - 0x80);
        const ShiftJisConversion from_euc = EucJpToShiftJis(euc);
        EXPECT_EQ(from_euc.bytes, Iso2022JpToShiftJis(iso).bytes);
        EXPECT_EQ(from_euc.bytes, byte <= 0xDF ? std::string(1, static_cast<char>(byte)) : "?");
        ExpectWellFormed(from_euc.bytes);
    }
}

}  // namespace
}  // namespace lithonote::sdk
