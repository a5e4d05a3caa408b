/*
 * Picks an encoding code for an XML stream: a byte-order mark or the first one or two bytes decide
 * at once, and a stream starting with '<' or blanks goes on to content rules. Those run three byte
 * scans in order (Shift_JIS, UTF-8, EUC-JP) over a 255-byte window and fall back to the encoding
 * the XML declaration names. A Shift_JIS guess is rechecked against the whole stream, so the start
 * of a stream alone can leave the answer open.
 */
#include "util/xml/encoding_detection.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/text_decoders.h"

namespace lithonote {
namespace {

// Detect looks at no more than this many bytes; the scans' window is one shorter, so their
// look-ahead past the window can still reach the last of these bytes.
constexpr std::size_t kDetectionBytes = 256;
constexpr std::size_t kWindow = 255;

unsigned At(std::string_view buffer, std::size_t index) {
    return static_cast<unsigned char>(buffer[index]);
}

bool InRange(unsigned byte, unsigned low, unsigned high) {
    return byte >= low && byte <= high;
}

// Lowercases ASCII letters only and then needs an exact match, so "UTF-8" gives kEncodingUtf8
// while " utf-8" or an unlisted name gives kEncodingUndetermined; "utf-16" without a byte order is
// taken as little-endian.
std::int32_t EncodingByName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    struct Entry {
        std::string_view name;
        std::int32_t code;
    };
    static constexpr Entry kNames[] = {
        {"shift_jis", kEncodingShiftJis},
        {"shift-jis", kEncodingShiftJis},
        {"sjis", kEncodingShiftJis},
        {"utf-8", kEncodingUtf8},
        {"utf8", kEncodingUtf8},
        {"utf_8", kEncodingUtf8},
        {"jis", kEncodingJis},
        {"iso2022-jp", kEncodingJis},
        {"iso-2022-jp", kEncodingJis},
        {"euc", kEncodingEucJp},
        {"euc-jp", kEncodingEucJp},
        {"utf-16", kEncodingUtf16LittleEndian},
        {"utf16", kEncodingUtf16LittleEndian},
        {"utf_16", kEncodingUtf16LittleEndian},
        {"utf-16le", kEncodingUtf16LittleEndian},
        {"utf16le", kEncodingUtf16LittleEndian},
        {"utf_16le", kEncodingUtf16LittleEndian},
        {"utf-16be", kEncodingUtf16BigEndian},
        {"utf16be", kEncodingUtf16BigEndian},
        {"utf_16be", kEncodingUtf16BigEndian},
    };
    for (const auto& entry : kNames) {
        if (entry.name == name) {
            return entry.code;
        }
    }
    return kEncodingUndetermined;
}

// Shift_JIS scan: 6 for an ISO-2022-JP kanji escape, 5 when the window is all ASCII or valid
// Shift_JIS, 0 otherwise.
std::int32_t ScanShiftJis(std::string_view buffer, std::size_t window) {
    bool trail_expected = false;
    bool not_shift_jis = false;
    bool all_ascii = true;
    for (std::size_t i = 0; i < window; ++i) {
        const unsigned b = At(buffer, i);
        if (b == 0x1B && i + 2 < buffer.size() && At(buffer, i + 1) == 0x24 &&
            At(buffer, i + 2) == 0x42) {
            return kEncodingJis;
        }
        // A bad trail byte marks the window as not Shift_JIS but leaves a trail still expected, so
        // the next byte is tried as the trail.
        if (trail_expected) {
            if (InRange(b, 0x40, 0x7E) || InRange(b, 0x80, 0xFE)) {
                trail_expected = false;
            } else {
                not_shift_jis = true;
            }
            continue;
        }
        if (b >= 0x80) {
            all_ascii = false;
            if (InRange(b, 0x81, 0x9F) || InRange(b, 0xE0, 0xEF)) {
                trail_expected = true;
            } else if (!InRange(b, 0xA1, 0xDF)) {
                not_shift_jis = true;
            }
        }
    }
    // An all-ASCII window counts as Shift_JIS, so for ASCII the UTF-8 and EUC-JP scans are never
    // reached; a lead byte left open at the window's end does not make the window invalid.
    return all_ascii || !not_shift_jis ? kEncodingShiftJis : kEncodingUndetermined;
}

bool ScanUtf8(std::string_view buffer, std::size_t window) {
    std::size_t i = 0;
    while (i < window) {
        const unsigned b = At(buffer, i);
        std::size_t follow = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (InRange(b, 0xC2, 0xDF)) {
            follow = 1;
        } else if (InRange(b, 0xE0, 0xEF)) {
            follow = 2;
        } else if (InRange(b, 0xF0, 0xF7)) {
            follow = 3;
        } else if (InRange(b, 0xF8, 0xFB)) {
            follow = 4;
        } else if (InRange(b, 0xFC, 0xFD)) {
            follow = 5;
        } else {
            return false;
        }
        // Following bytes cut off by the end of the buffer count as the end of the scan.
        for (std::size_t k = 1; k <= follow && i + k < buffer.size(); ++k) {
            if (!InRange(At(buffer, i + k), 0x80, 0xBF)) {
                return false;
            }
        }
        i += 1 + follow;
    }
    return true;
}

bool ScanEucJp(std::string_view buffer, std::size_t window) {
    bool second_expected = false;
    for (std::size_t i = 0; i < window; ++i) {
        const unsigned b = At(buffer, i);
        if (b < 0x80) {
            continue;
        }
        if (second_expected) {
            if (!InRange(b, 0xA1, 0xFE)) {
                return false;
            }
            second_expected = false;
        } else if (InRange(b, 0xA1, 0xFE)) {
            second_expected = true;
        } else if (b == 0x8E) {
            if (i + 1 < buffer.size() && At(buffer, i + 1) >= 0xA0) {
                ++i;  // half-width katakana
            }
        } else {
            return false;
        }
    }
    return true;
}

// A stream that the first bytes make look like Shift_JIS but that is UTF-8 through and through:
// well-formed UTF-8 with characters beyond ASCII, and either not Shift_JIS or declared UTF-8. A
// stream that decodes as Shift_JIS too stays Shift_JIS unless its declaration says otherwise.
bool Utf8Throughout(std::string_view stream, bool declared_utf8) {
    const bool beyond_ascii = std::any_of(
        stream.begin(), stream.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // Needs the length KnownUtf8Length accepts to reach the stream's end and, unless UTF-8 is
    // declared, the length KnownShiftJisLength accepts to stop short of it.
    return beyond_ascii && platform::KnownUtf8Length(stream) == stream.size() &&
           (declared_utf8 || platform::KnownShiftJisLength(stream) < stream.size());
}

}  // namespace

// Example: a window holding F0 9F 98 80 fails the Shift_JIS scan at F0 and at the final 80, then
// passes the UTF-8 scan, giving kEncodingUtf8.
std::int32_t GuessEncodingFromBytes(std::string_view buffer) {
    const std::size_t window = std::min(buffer.size(), kWindow);
    const std::int32_t shift_jis = ScanShiftJis(buffer, window);
    if (shift_jis != kEncodingUndetermined) {
        return shift_jis;
    }
    if (ScanUtf8(buffer, window)) {
        return kEncodingUtf8;
    }
    return ScanEucJp(buffer, window) ? kEncodingEucJp : kEncodingUndetermined;
}

std::int32_t DeclaredXmlEncoding(std::string_view buffer) {
    const std::size_t window = std::min(buffer.size(), kWindow);
    const std::string_view bytes = buffer.substr(0, window);
    const std::size_t open = bytes.find('<');
    // The declaration must begin "<?xml " with a space, at the first '<' of the window; the search
    // for "encoding" starts at that space.
    if (open == std::string_view::npos || open + 5 >= window ||
        bytes.substr(open + 1, 5) != "?xml ") {
        return kEncodingUndetermined;
    }
    std::size_t i = open + 5;
    char quote = 0;
    for (;; ++i) {
        if (i >= window) {
            return kEncodingUndetermined;
        }
        const char c = bytes[i];
        if (quote != 0) {
            // A quote after a backslash does not close, and text inside quotes is skipped, so an
            // "encoding" inside an attribute value is never taken for the attribute.
            if (c == quote && bytes[i - 1] != '\\') {
                quote = 0;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '?' && i + 1 < window && bytes[i + 1] == '>') {
            return kEncodingUndetermined;
        } else if (bytes.substr(i, 8) == "encoding") {
            i += 8;
            break;
        }
    }
    auto skip_blanks = [&] {
        while (i < window && bytes[i] == ' ') {
            ++i;
        }
    };
    skip_blanks();
    if (i >= window || bytes[i] != '=') {
        return kEncodingUndetermined;
    }
    ++i;
    skip_blanks();
    if (i >= window || (bytes[i] != '"' && bytes[i] != '\'')) {
        return kEncodingUndetermined;
    }
    // The value ends at the next matching quote in the window. Example: <?xml version="1.0"
    // encoding="UTF-8"?> yields UTF-8, which EncodingByName maps to kEncodingUtf8.
    const std::size_t close = bytes.find(bytes[i], i + 1);
    if (close == std::string_view::npos) {
        return kEncodingUndetermined;
    }
    return EncodingByName(std::string(bytes.substr(i + 1, close - i - 1)));
}

namespace {

// DetectXmlEncoding of a stream that may not be whole: nothing when the outcome needs the
// rest of it.
std::optional<std::int32_t> Detect(std::string_view stream, bool whole) {
    // Only the bytes read are looked at: where a rule looks ahead past them its scan ends, and
    // no byte the stream lacks is taken for one of its own (a character cut by the end of the
    // 256 bytes is not a broken one, nor is a lone "<" UTF-16).
    const std::string_view bytes = stream.substr(0, std::min(stream.size(), kDetectionBytes));
    // A byte of the 256 as 0–255, or -1 past their end, so a short stream never matches a two- or
    // three-byte mark.
    const auto at = [bytes](std::size_t index) {
        return index < bytes.size() ? static_cast<int>(At(bytes, index)) : -1;
    };
    const int first = at(0);
    const int second = at(1);
    // Runs only for a first byte of '<' or a blank. A pattern guess beats the declaration, which
    // is used only when every scan fails; a Shift_JIS guess needs the whole stream, hence nothing
    // when the stream is not whole.
    auto content_rules = [&]() -> std::optional<std::int32_t> {
        const std::int32_t declared = DeclaredXmlEncoding(bytes);
        const std::int32_t guessed = GuessEncodingFromBytes(bytes);
        if (guessed == kEncodingShiftJis) {
            if (!whole) {
                return std::nullopt;
            }
            if (Utf8Throughout(stream, declared == kEncodingUtf8)) {
                return kEncodingUtf8;
            }
        }
        return guessed != kEncodingUndetermined ? guessed : declared;
    };
    switch (first) {
        case 0x00:
            return second == 0x3C || second == 0x20 ? kEncodingUtf16BigEndian
                                                    : kEncodingUndetermined;
        case 0xFE:
            return second == 0xFF ? kEncodingUtf16BigEndian : kEncodingUndetermined;
        case 0xFF:
            return second == 0xFE ? kEncodingUtf16LittleEndian : kEncodingUndetermined;
        case 0xEF:
            if (second == 0xBB && at(2) == 0xBF) {
                return kEncodingUtf8;
            }
            return second == 0x41 ? kEncodingUtf7 : kEncodingUndetermined;
        case 0x2B:
            return second == 0x41 ? kEncodingUtf7 : kEncodingUndetermined;
        case 0x20: {
            if (second == 0x00) {
                return kEncodingUtf16LittleEndian;
            }
            // Blanks up to the end of the stream are blanks throughout.
            for (std::size_t i = 1; i <= 127 && i < bytes.size(); ++i) {
                if (At(bytes, i) != 0x20) {
                    return At(bytes, i) == 0x2B ? kEncodingUtf7 : content_rules();
                }
            }
            return kEncodingUndetermined;
        }
        case 0x3C:
            return second == 0x00 ? kEncodingUtf16LittleEndian : content_rules();
        default:
            return kEncodingUndetermined;
    }
}

}  // namespace

std::int32_t DetectXmlEncoding(std::string_view stream) {
    // With the whole stream, content_rules never yields nothing and every other branch returns a
    // code, so the dereference always has a value.
    return *Detect(stream, true);
}

std::optional<std::int32_t> DetectXmlEncodingOfStart(std::string_view start) {
    // Below 256 bytes the start could still grow into a different window, so no answer is given;
    // at 256 or more its window is the whole stream's.
    return start.size() >= kDetectionBytes ? Detect(start, false) : std::nullopt;
}

}  // namespace lithonote
