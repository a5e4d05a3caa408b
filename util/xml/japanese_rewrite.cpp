/*
 * Rewrites ISO-2022-JP and EUC-JP as Shift_JIS by moving the input out, appending converted bytes
 * to a new string and moving that back; both share the pair arithmetic and the line-end writer,
 * and each always returns true.
 */
#include "util/xml/japanese_rewrite.h"

namespace lithonote {
namespace {

constexpr unsigned char kEscape = 0x1B;
constexpr char kInvalidPair[] = "\x81\xA1";  // "■"

unsigned At(const std::string& bytes, std::size_t index) {
    return static_cast<unsigned char>(bytes[index]);
}

bool IsJisByte(unsigned byte) {
    return byte >= 0x21 && byte <= 0x7E;
}

// A JIS X 0208 pair as Shift_JIS, or "■" when it is not a pair.
void AppendJisPair(std::string& out, unsigned j1, unsigned j2) {
    if (!IsJisByte(j1) || !IsJisByte(j2)) {
        out += kInvalidPair;
        return;
    }
    // Example: the pair 0x30 0x21 gives row 7, so s1 = 0x88; 0x30 is even, so s2 = 0x21 + 0x7E =
    // 0x9F.
    const unsigned row = (j1 - 0x21) / 2;
    const unsigned s1 = row + (row >= 0x1F ? 0xC1 : 0x81);
    unsigned s2 = 0;
    if (j1 % 2 == 1) {
        s2 = j2 + 0x1F + (j2 >= 0x60 ? 1 : 0);
    } else {
        s2 = j2 + 0x7E;
    }
    out += static_cast<char>(s1);
    out += static_cast<char>(s2);
}

// Writes CR LF for a line end at `i` and returns how many bytes it took (0: not a line end).
std::size_t AppendLineEnd(std::string& out, const std::string& in, std::size_t i) {
    if (in[i] == '\n') {
        out += "\r\n";
        return 1;
    }
    if (in[i] == '\r') {
        out += "\r\n";
        return i + 1 < in.size() && in[i + 1] == '\n' ? 2 : 1;
    }
    return 0;
}

}  // namespace

bool JisToShiftJis(std::string& stream) {
    const std::string in = std::move(stream);
    std::string out;
    // Line ends can grow from one byte to two, hence the extra room.
    out.reserve(in.size() + in.size() / 8);
    bool kanji = false;
    std::size_t i = 0;
    while (i < in.size()) {
        // Line ends are handled before pairs, so even in kanji mode a CR or LF byte is never taken
        // as half of a pair.
        if (const std::size_t taken = AppendLineEnd(out, in, i)) {
            i += taken;
            continue;
        }
        if (At(in, i) == kEscape && i + 2 < in.size() && (in[i + 2] == 'B') &&
            (in[i + 1] == '(' || in[i + 1] == '$')) {
            kanji = in[i + 1] == '$';
            i += 3;
            continue;
        }
        // Escapes other than ESC ( B and ESC $ B, and ones cut off by the end, pass through
        // unchanged.
        if (!kanji || At(in, i) == kEscape) {
            out += in[i];
            ++i;
            continue;
        }
        if (i + 1 < in.size()) {
            AppendJisPair(out, At(in, i), At(in, i + 1));
            i += 2;
        } else {
            out += kInvalidPair;  // half a pair at the end
            ++i;
        }
    }
    stream = std::move(out);
    return true;
}

bool EucToShiftJis(std::string& stream) {
    const std::string in = std::move(stream);
    std::string out;
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const unsigned b = At(in, i);
        // A katakana byte after 0x8E is copied alone; an 0x8E without one is dropped.
        if (b == 0x8E) {
            if (i + 1 < in.size() && At(in, i + 1) >= 0xA0 && At(in, i + 1) <= 0xDF) {
                out += in[i + 1];  // half-width katakana
                i += 2;
            } else {
                ++i;
            }
            continue;
        }
        // Only single bytes go through line-end conversion; a pair's second byte is consumed with
        // its lead.
        if (b < 0xA1 || b == 0xFF) {
            if (const std::size_t taken = AppendLineEnd(out, in, i)) {
                i += taken;
            } else {
                out += in[i];
                ++i;
            }
            continue;
        }
        if (i + 1 < in.size()) {
            const unsigned second = At(in, i + 1);
            if (second >= 0xA1 && second <= 0xFE) {
                // Subtracting 0x80 gives the JIS bytes: 0xB0 0xA1 becomes 0x30 0x21, written as
                // 0x88 0x9F.
                AppendJisPair(out, b - 0x80, second - 0x80);
            } else {
                out += kInvalidPair;
            }
            i += 2;
        } else {
            out += kInvalidPair;  // a lead byte without its second byte at the end
            ++i;
        }
    }
    stream = std::move(out);
    return true;
}

}  // namespace lithonote
