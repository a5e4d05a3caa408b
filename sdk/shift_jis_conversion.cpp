#include "sdk/shift_jis_conversion.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

#include "platform/shift_jis_table.h"

namespace lithonote::sdk {
namespace {

constexpr unsigned kEscape = 0x1B;
constexpr unsigned kShiftOut = 0x0E;
constexpr unsigned kShiftIn = 0x0F;

// The characters of the JIS X 0212 plane that code page 932 has, by their code in the plane.
// They are mapped, not made "?": among them are the IBM extensions' kanji, which names use
// (髙, 﨑). A system conversion would not do: Windows' and iconv's EUC-JP map this plane
// differently, and neither holds the IBM extensions that eucJP-ms puts in its rows 83 and 84.
// A table of our own, generated from iconv's eucJP-ms, gives the same bytes on every system;
// it is 388 pairs, some 1.5 KB.
struct PlaneCode {
    std::uint16_t jis;
    std::uint16_t cp932;
};
constexpr PlaneCode kJisX0212InCp932[] = {
#include "sdk/jis_x0212_table.inc"
};

class Output {
  public:
    explicit Output(std::size_t size) { result_.bytes.reserve(size); }

    void Byte(unsigned byte) { result_.bytes += static_cast<char>(byte); }
    // A two-byte code, or "?" for 0 (no character).
    void Code(unsigned code) {
        if (code == 0) {
            Replaced();
            return;
        }
        Byte(code >> 8);
        Byte(code & 0xFF);
    }
    void Replaced() {
        result_.bytes += '?';
        ++result_.replaced;
    }
    ShiftJisConversion Take() { return std::move(result_); }

  private:
    ShiftJisConversion result_;
};

// The byte at `index`, 0 past the end.
unsigned At(std::string_view bytes, std::size_t index) {
    return index < bytes.size() ? static_cast<unsigned char>(bytes[index]) : 0;
}

bool IsJisByte(unsigned byte) {
    return byte >= 0x21 && byte <= 0x7E;
}

bool IsEucByte(unsigned byte) {
    return byte >= 0xA1 && byte <= 0xFE;
}

// A JIS X 0208 row and cell byte (21-7E each) as code page 932, or 0 where code page 932 has no
// character at that code (the rows JIS X 0208 leaves empty, the user-defined rows 85 to 88 and
// 93 to 94).
unsigned Jis0208Code(unsigned first, unsigned second) {
    const unsigned row = (first - 0x21) / 2;
    const unsigned lead = row + (row < 0x1F ? 0x81 : 0xC1);
    const unsigned trail = first % 2 == 1 ? second + (second < 0x60 ? 0x1F : 0x20) : second + 0x7E;
    const std::size_t table_row = platform::shift_jis::LeadRow(lead);
    const char16_t unit =
        platform::shift_jis::kDoubleByteUnits[table_row * platform::shift_jis::kTrailCount +
                                              (trail - platform::shift_jis::kFirstTrail)];
    return unit != 0 ? (lead << 8) | trail : 0;
}

// The same for the JIS X 0212 plane.
unsigned Jis0212Code(unsigned first, unsigned second) {
    const unsigned jis = (first << 8) | second;
    const auto* end = std::end(kJisX0212InCp932);
    const auto* found =
        std::lower_bound(std::begin(kJisX0212InCp932), end, jis,
                         [](const PlaneCode& code, unsigned wanted) { return code.jis < wanted; });
    return found != end && found->jis == jis ? found->cp932 : 0;
}

// A JIS X 0201 katakana byte (21-5F) is the code page 932 byte 80 above it.
void Katakana(Output& out, unsigned byte) {
    if (byte <= 0x5F) {
        out.Byte(byte + 0x80);
    } else {
        out.Replaced();
    }
}

// What ISO-2022-JP's G0 holds.
enum class CharacterSet {
    Ascii,
    Roman,
    Katakana,
    Jis0208,
    Jis0212,
    OtherSingle,  // a set of one-byte characters code page 932 has none of
    OtherDouble,  // the same, of two-byte characters
};

// An escape sequence: ESC, intermediate bytes 20-2F, a final byte 30-7E. `length` 0 when the
// bytes after the ESC are not one; then `malformed` is how many to write one "?" for (the ESC
// and any intermediate bytes).
struct Escape {
    std::size_t length = 0;
    std::size_t malformed = 1;
};

Escape ReadEscape(std::string_view bytes, std::size_t start) {
    std::size_t at = start + 1;
    while (At(bytes, at) >= 0x20 && At(bytes, at) <= 0x2F) {
        ++at;
    }
    const unsigned last = At(bytes, at);
    if (at == start + 1 || last < 0x30 || last > 0x7E) {
        return {0, at - start};
    }
    return {at + 1 - start, 0};
}

// The set an escape sequence puts into G0, or nothing for one that leaves G0 as it is (those
// for G1 to G3, announcers).
std::optional<CharacterSet> Designated(std::string_view escape) {
    if (escape == "(B") {
        return CharacterSet::Ascii;
    }
    if (escape == "(J") {
        return CharacterSet::Roman;
    }
    if (escape == "(I") {
        return CharacterSet::Katakana;
    }
    // JIS X 0208-1978 as JIS X 0208: the codes are the same, the glyphs of a few differ.
    if (escape == "$@" || escape == "$B" || escape == "$(@" || escape == "$(B") {
        return CharacterSet::Jis0208;
    }
    if (escape == "$(D") {
        return CharacterSet::Jis0212;
    }
    if (escape.size() == 2 && escape[0] == '(') {
        return CharacterSet::OtherSingle;
    }
    if ((escape.size() == 2 && escape[0] == '$') ||
        (escape.size() == 3 && escape[0] == '$' && escape[1] == '(')) {
        return CharacterSet::OtherDouble;
    }
    return std::nullopt;
}

}  // namespace

ShiftJisConversion EucJpToShiftJis(std::string_view bytes) {
    Output out(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned byte = At(bytes, i);
        const unsigned second = At(bytes, i + 1);
        if (byte < 0x80) {
            out.Byte(byte);
            ++i;
        } else if (byte == 0x8E && IsEucByte(second)) {
            Katakana(out, second - 0x80);
            i += 2;
        } else if (byte == 0x8F && IsEucByte(second) && IsEucByte(At(bytes, i + 2))) {
            out.Code(Jis0212Code(second - 0x80, At(bytes, i + 2) - 0x80));
            i += 3;
        } else if (byte == 0x8F && IsEucByte(second)) {
            // Cut short: the byte after it is read again, so that no markup is lost.
            out.Replaced();
            i += 2;
        } else if (IsEucByte(byte) && IsEucByte(second)) {
            out.Code(Jis0208Code(byte - 0x80, second - 0x80));
            i += 2;
        } else {
            out.Replaced();
            ++i;
        }
    }
    return out.Take();
}

ShiftJisConversion Iso2022JpToShiftJis(std::string_view bytes) {
    Output out(bytes.size());
    CharacterSet g0 = CharacterSet::Ascii;
    bool shifted_out = false;  // SO: half-width katakana until SI
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned byte = At(bytes, i);
        if (byte == kEscape) {
            const Escape escape = ReadEscape(bytes, i);
            if (escape.length == 0) {
                // A single shift (ESC N, ESC O) takes a character of a set code page 932 lacks.
                const unsigned next = At(bytes, i + 1);
                const bool single_shift =
                    (next == 'N' || next == 'O') && IsJisByte(At(bytes, i + 2));
                out.Replaced();
                i += single_shift ? 3 : escape.malformed;
                continue;
            }
            if (const auto set = Designated(bytes.substr(i + 1, escape.length - 1))) {
                g0 = *set;
            }
            i += escape.length;
            continue;
        }
        if (byte == kShiftOut || byte == kShiftIn) {
            shifted_out = byte == kShiftOut;
            ++i;
            continue;
        }
        if (byte >= 0x80) {
            out.Replaced();  // not seven-bit
            ++i;
            continue;
        }
        if (!IsJisByte(byte)) {
            out.Byte(byte);  // controls, line ends, space and DEL are the same in every set
            ++i;
            continue;
        }
        switch (shifted_out ? CharacterSet::Katakana : g0) {
            case CharacterSet::Ascii:
            // JIS X 0201 roman is Shift_JIS's own one-byte half: its bytes stay as they are
            // (5C and 7E are yen and overline there, as Japanese fonts show them).
            case CharacterSet::Roman:
                out.Byte(byte);
                ++i;
                break;
            case CharacterSet::Katakana:
                Katakana(out, byte);
                ++i;
                break;
            case CharacterSet::OtherSingle:
                out.Replaced();
                ++i;
                break;
            case CharacterSet::Jis0208:
            case CharacterSet::Jis0212:
            case CharacterSet::OtherDouble: {
                const unsigned second = At(bytes, i + 1);
                if (!IsJisByte(second)) {
                    out.Replaced();  // half a character: the byte after it is read again
                    ++i;
                    break;
                }
                out.Code(g0 == CharacterSet::Jis0208   ? Jis0208Code(byte, second)
                         : g0 == CharacterSet::Jis0212 ? Jis0212Code(byte, second)
                                                       : 0);
                i += 2;
                break;
            }
        }
    }
    return out.Take();
}

}  // namespace lithonote::sdk
