#include "platform/text_decoders.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/inlining.h"
#include "platform/shift_jis_table.h"
#include "platform/simd_block.h"

namespace lithonote::platform {
namespace {

using simd::Block16;

// Four bytes read from memory as the number whose lowest byte is the first.
inline std::uint32_t LittleEndian(std::uint32_t word) {
    if constexpr (std::endian::native == std::endian::big) {
        return ((word & 0xFF) << 24) | ((word & 0xFF00) << 8) | ((word >> 8) & 0xFF00) |
               (word >> 24);
    }
    return word;
}

// The ASCII byte at i as its unit, a line end of any kind (CR LF, CR or LF) as CR LF.
inline void TakeAscii(const unsigned char* bytes, std::size_t n, std::size_t& i, char16_t*& at) {
    const unsigned byte = bytes[i];
    if (byte == '\r' || byte == '\n') {
        at[0] = u'\r';
        at[1] = u'\n';
        at += 2;
        i += byte == '\r' && i + 1 < n && bytes[i + 1] == '\n' ? 2 : 1;
    } else {
        *at++ = static_cast<char16_t>(byte);
        ++i;
    }
}

// The text being written, grown as it fills; cut to what was written at the end. The decoders
// keep their place in it, `at`, in a local variable, which the compiler keeps in a register.
class UnitOutput {
  public:
    UnitOutput(std::u16string& text, std::size_t expected) : text_(text), start_(text.size()) {
        text_.resize(start_ + expected);
    }

    char16_t* Start() { return text_.data() + start_; }

    // Room for at least `units` more after `at`; where `at` is now.
    char16_t* Reserve(char16_t* at, std::size_t units) {
        if (static_cast<std::size_t>(text_.data() + text_.size() - at) >= units) {
            return at;
        }
        const auto used = static_cast<std::size_t>(at - text_.data());
        text_.resize(used + std::max(units, used / 2));
        return text_.data() + used;
    }

    TDecodedPart Finish(const char16_t* at, std::size_t read, bool ends_with_cr) {
        text_.resize(static_cast<std::size_t>(at - text_.data()));
        return {read, ends_with_cr};
    }

  private:
    std::u16string& text_;
    std::size_t start_;
};

// In a block of characters whose CRs and LFs are given as bit masks (`bits` bits a character):
// true when every CR is followed by an LF and every LF follows a CR, all inside the block, so
// the block's line ends are CR LF already.
bool OnlyWholePairs(unsigned cr, unsigned lf, unsigned bits, unsigned last) {
    return lf == (cr << bits) && (cr & last) == 0;
}

// True when the line ends among the block's first bytes (`in_block` marks them; all sixteen
// by default) are CR LF pairs among them, so they stay as they are.
bool WholeLineEnds(Block16 chunk, unsigned in_block = 0xFFFF) {
    const unsigned cr = Mask(Equal8(chunk, Block16::Splat8('\r'))) & in_block;
    const unsigned lf = Mask(Equal8(chunk, Block16::Splat8('\n'))) & in_block;
    return OnlyWholePairs(cr, lf, 1, (in_block >> 1) + 1);
}

// Sixteen bytes of ASCII without a line end to change, widened to sixteen units: the bytes
// taken, 16, or 0 with nothing written for any other block.
std::size_t AsciiBlock(const unsigned char* from, std::size_t /*left*/, char16_t*& to) {
    const Block16 chunk = Block16::Load(from);
    if (Mask(chunk) != 0 || !WholeLineEnds(chunk)) {
        return 0;
    }
    WidenAsciiBlock(chunk, to);
    to += 16;
    return 16;
}

// The characters' leads in a block of UTF-8 that holds only ASCII and three-byte sequences
// (except those led by E0 and ED) from its start, the last of them ending inside the block; 0
// for any other block.
unsigned ThreeByteLeads(Block16 chunk, unsigned high) {
    // Leads E0 to EF are 1110xxxx, followers 10xxxxxx.
    const unsigned leads = Mask(Equal8(chunk & Block16::Splat8(0xF0), Block16::Splat8(0xE0)));
    const unsigned followers = Mask(Equal8(chunk & Block16::Splat8(0xC0), Block16::Splat8(0x80)));
    const unsigned checked_leads =
        Mask(Equal8(chunk, Block16::Splat8(0xE0)) | Equal8(chunk, Block16::Splat8(0xED)));
    // The block starts at a character, so its followers are exactly the two after each lead.
    if ((high & ~(leads | followers)) != 0 || checked_leads != 0 ||
        followers != (((leads << 1) | (leads << 2)) & 0xFFFF)) {
        return 0;
    }
    return leads;
}

// Where the characters that end inside a block end: a sequence whose followers run past the
// block is left for the next.
unsigned BlockStop(unsigned leads) {
    const unsigned cut = leads & 0xC000;
    return cut != 0 ? static_cast<unsigned>(std::countr_zero(cut)) : 16;
}

// How many bytes of a block KnownLength may skip: what Utf8Block would take, or 0.
std::size_t KnownUtf8Block(const unsigned char* from) {
    const Block16 chunk = Block16::Load(from);
    const unsigned high = Mask(chunk);
    if (high == 0) {
        return 16;
    }
    const unsigned leads = ThreeByteLeads(chunk, high);
    return leads != 0 ? BlockStop(leads) : 0;
}

// A block of UTF-8 that holds only ASCII and three-byte sequences (Japanese text between
// markup), decoded from bit masks without a branch for each character: the bytes taken, up to
// the last sequence that ends inside the block, or 0 with nothing written when the block holds
// anything else (longer or shorter sequences, the leads E0 and ED whose forms need a closer
// look, ill-formed bytes, a line end to change). Reads two bytes past the block.
std::size_t Utf8Block(const unsigned char* from, std::size_t left, char16_t*& to) {
    const Block16 chunk = Block16::Load(from);
    const unsigned high = Mask(chunk);
    if (!WholeLineEnds(chunk)) {
        return 0;
    }
    if (high == 0) {
        WidenAsciiBlock(chunk, to);
        to += 16;
        return 16;
    }
    if (left < 18) {
        return 0;
    }
    const unsigned leads = ThreeByteLeads(chunk, high);
    if (leads == 0) {
        return 0;
    }
    const unsigned stop = BlockStop(leads);
    // The followers: the bytes of 80 and more that lead nothing.
    const unsigned followers = high & ~leads;
    // Every byte decoded as if a character started there, eight at a time: as the lead of a
    // sequence where it is one, as ASCII elsewhere; then the characters' starts picked out.
    const Block16 second = Block16::Load(from + 1);
    const Block16 third = Block16::Load(from + 2);
    char16_t codes[16];
    const auto decode_half = [](Block16 a, Block16 b, Block16 c, char16_t* to_codes) {
        const Block16 code = ShiftLeft16<12>(a & Block16::Splat16(0x0F)) |
                             ShiftLeft16<6>(b & Block16::Splat16(0x3F)) |
                             (c & Block16::Splat16(0x3F));
        const Block16 lead = Above16(a, Block16::Splat16(0x7F));
        Store(to_codes, (lead & code) | AndNot(a, lead));
    };
    decode_half(WidenLow8(chunk), WidenLow8(second), WidenLow8(third), codes);
    decode_half(WidenHigh8(chunk), WidenHigh8(second), WidenHigh8(third), codes + 8);
    unsigned starts = ~followers & ((1U << stop) - 1);
    char16_t* out = to;
    while (starts != 0) {
        *out++ = codes[std::countr_zero(starts)];
        starts &= starts - 1;
    }
    to = out;
    return stop;
}

// What a byte stream holds for the size of its text, counted sixteen bytes at a time.
struct ByteCounts {
    std::size_t starts = 0;      // bytes that are no UTF-8 follower (80 to BF)
    std::size_t long_leads = 0;  // F0 to FF: leads of four-byte UTF-8 sequences and worse
    std::size_t line_ends = 0;   // CR and LF
};

ByteCounts CountBytes(std::string_view input) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(input.data());
    const std::size_t n = input.size();
    ByteCounts counts;
    std::size_t i = 0;
    // Each mask byte is all bits set where it counts: subtracted, they count up in sixteen
    // bytes, summed before a count can pass 255.
    std::size_t followers = 0;
    while (simd::kBlockSteps && n - i >= 16) {
        Block16 follower_lanes = Block16::Zero();
        Block16 long_lanes = Block16::Zero();
        Block16 line_end_lanes = Block16::Zero();
        for (int round = 0; round < 255 && n - i >= 16; ++round, i += 16) {
            const Block16 chunk = Block16::Load(bytes + i);
            follower_lanes =
                Sub8(follower_lanes, Equal8(chunk & Block16::Splat8(0xC0), Block16::Splat8(0x80)));
            long_lanes = Sub8(long_lanes, Above8(chunk, Block16::Splat8(0xEF)));
            line_end_lanes = Sub8(line_end_lanes, Equal8(chunk, Block16::Splat8('\r')) |
                                                      Equal8(chunk, Block16::Splat8('\n')));
        }
        followers += SumBytes(follower_lanes);
        counts.long_leads += SumBytes(long_lanes);
        counts.line_ends += SumBytes(line_end_lanes);
    }
    counts.starts = i - followers;
    for (; i < n; ++i) {
        const unsigned byte = bytes[i];
        counts.starts += (byte & 0xC0) != 0x80 ? 1 : 0;
        counts.long_leads += byte >= 0xF0 ? 1 : 0;
        counts.line_ends += byte == '\r' || byte == '\n' ? 1 : 0;
    }
    return counts;
}

// Room beyond the size a decoder is made with, for the step it takes after a block's check.
constexpr std::size_t kSlack = 40;

// Bytes of an ASCII-compatible encoding: sixteen bytes at a time through `block` (it takes
// what it can of them and writes at most one unit a byte, or takes nothing); else ASCII and line
// ends here, any byte of 80 or more through `other`, which writes at most two units for each byte
// it takes and returns how many it took, 0 for a code it does not know.
template <typename Other, typename Block>
TDecodedPart DecodeBytes(std::string_view input, std::size_t units, std::u16string& text,
                         Other other, Block block) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(input.data());
    const std::size_t n = input.size();
    // `units` is at most what the bytes make, and the slack is what one step needs beyond: the
    // text is made once, at about its size.
    UnitOutput out(text, units + kSlack);
    char16_t* at = out.Start();
    constexpr std::size_t kBlock = 16;
    // A code at a block's last byte may take three more, and writes at most two units.
    static_assert(kSlack >= 2 * kBlock + 8);
    std::size_t i = 0;
    while (i < n) {
        std::size_t end = n;
        if (n - i >= kBlock) {
            at = out.Reserve(at, kSlack);
            if constexpr (simd::kBlockSteps) {
                if (const std::size_t taken = block(bytes + i, n - i, at)) {
                    i += taken;
                    continue;
                }
            }
            end = i + kBlock;
        } else {
            at = out.Reserve(at, 2 * (n - i));
        }
        while (i < end) {
            const unsigned byte = bytes[i];
            if (byte >= 0x80) {
                const std::size_t taken = other(bytes + i, n - i, at);
                if (taken == 0) {
                    return out.Finish(at, i, i > 0 && bytes[i - 1] == '\r');
                }
                i += taken;
            } else {
                TakeAscii(bytes, n, i, at);
            }
        }
    }
    return out.Finish(at, n, n > 0 && bytes[n - 1] == '\r');
}

inline bool IsFollower(unsigned byte) {
    return (byte & 0xC0) == 0x80;
}

// One well-formed UTF-8 sequence of two to four bytes; 0 for anything else.
LITHONOTE_ALWAYS_INLINE std::size_t Utf8Sequence(const unsigned char* at, std::size_t left,
                                                 char16_t*& out) {
    const unsigned lead = at[0];
    if (lead >= 0xE0 && lead < 0xF0) {
        // Japanese text is mostly these: both followers checked at once, and only E0 can lead
        // an overlong form, only ED a surrogate.
        if (left < 3 || (((at[1] ^ 0x80u) | (at[2] ^ 0x80u)) & 0xC0u) != 0) {
            return 0;
        }
        const unsigned code = ((lead & 0x0F) << 12) | ((at[1] & 0x3Fu) << 6) | (at[2] & 0x3Fu);
        if ((lead == 0xE0 && code < 0x800) || (lead == 0xED && code >= 0xD800)) {
            return 0;
        }
        *out++ = static_cast<char16_t>(code);
        return 3;
    }
    if (lead >= 0xC2 && lead < 0xE0) {
        if (left < 2 || !IsFollower(at[1])) {
            return 0;
        }
        *out++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (at[1] & 0x3Fu));
        return 2;
    }
    if (lead < 0xF0 || lead > 0xF4 || left < 4 || !IsFollower(at[1]) || !IsFollower(at[2]) ||
        !IsFollower(at[3])) {
        return 0;
    }
    const std::uint32_t code =
        ((lead & 0x07u) << 18) | ((at[1] & 0x3Fu) << 12) | ((at[2] & 0x3Fu) << 6) | (at[3] & 0x3Fu);
    if (code < 0x10000 || code > 0x10FFFF) {
        return 0;  // overlong, or past the last code point
    }
    *out++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
    *out++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    return 4;
}

// A half-width katakana or a two-byte code of the table; 0 for anything else.
inline std::size_t ShiftJisCode(const unsigned char* at, std::size_t left, char16_t*& out) {
    const unsigned lead = at[0];
    if (lead >= 0xA1 && lead <= 0xDF) {
        *out++ = static_cast<char16_t>(0xFF61 + (lead - 0xA1));
        return 1;
    }
    const std::size_t row = shift_jis::LeadRow(lead);
    if (row == shift_jis::kLeadCount || left < 2 || at[1] < shift_jis::kFirstTrail ||
        at[1] > shift_jis::kLastTrail) {
        return 0;
    }
    const char16_t unit = shift_jis::kDoubleByteUnits[row * shift_jis::kTrailCount +
                                                      (at[1] - shift_jis::kFirstTrail)];
    if (unit == 0) {
        return 0;
    }
    *out++ = unit;
    return 2;
}

// The two as objects of their own types, which the decoders' templates inline.
constexpr auto kUtf8Code = [](const unsigned char* at, std::size_t left, char16_t*& out) {
    return Utf8Sequence(at, left, out);
};
constexpr auto kShiftJisCode = [](const unsigned char* at, std::size_t left, char16_t*& out) {
    return ShiftJisCode(at, left, out);
};
constexpr auto kUtf8Block = [](const unsigned char* at, std::size_t left, char16_t*& out) {
    return Utf8Block(at, left, out);
};
constexpr auto kAsciiBlock = [](const unsigned char* at, std::size_t left, char16_t*& out) {
    return AsciiBlock(at, left, out);
};
constexpr auto kKnownUtf8Block = [](const unsigned char* at) { return KnownUtf8Block(at); };
constexpr auto kKnownAsciiBlock = [](const unsigned char* at) {
    return Mask(Block16::Load(at)) == 0 ? std::size_t{16} : std::size_t{0};
};

// The bytes from the start whose codes `other` knows, a block at a time through `block` (it
// gives the bytes of the block it vouches for, or 0).
template <typename Other, typename Block>
std::size_t KnownLength(std::string_view input, Other other, Block block) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(input.data());
    const std::size_t n = input.size();
    std::size_t i = 0;
    char16_t units[2];
    while (i < n) {
        if (simd::kBlockSteps && n - i >= 16) {
            if (const std::size_t taken = block(bytes + i)) {
                i += taken;
                continue;
            }
        }
        if (bytes[i] < 0x80) {
            ++i;
            continue;
        }
        char16_t* unit = units;
        const std::size_t taken = other(bytes + i, n - i, unit);
        if (taken == 0) {
            break;
        }
        i += taken;
    }
    return i;
}

template <bool BigEndian>
char16_t Utf16Unit(const unsigned char* at) {
    return static_cast<char16_t>(BigEndian ? (at[0] << 8) | at[1] : (at[1] << 8) | at[0]);
}

// Sixteen bytes of UTF-16 whose line ends are CR LF already, as their eight units; false with
// nothing written for any other block.
template <bool BigEndian>
bool Utf16Block(const unsigned char* from, char16_t* to) {
    Block16 chunk = Block16::Load(from);
    if constexpr (BigEndian != (std::endian::native == std::endian::big)) {
        chunk = ShiftLeft16<8>(chunk) | ShiftRight16<8>(chunk);
    }
    const unsigned cr = Mask(Equal16(chunk, Block16::Splat16(u'\r')));
    const unsigned lf = Mask(Equal16(chunk, Block16::Splat16(u'\n')));
    if (!OnlyWholePairs(cr, lf, 2, 0xC000)) {
        return false;
    }
    Store(to, chunk);
    return true;
}

template <bool BigEndian>
TDecodedPart DecodeUtf16(std::string_view input, std::u16string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(input.data());
    const std::size_t n = input.size() / 2 * 2;
    UnitOutput out(text, n / 2 + n / 64 + 64);
    char16_t* at = out.Start();
    constexpr std::size_t kBlock = 16;  // bytes: eight units
    std::size_t i = 0;
    while (i < n) {
        std::size_t end = n;
        if (n - i >= kBlock) {
            at = out.Reserve(at, kBlock + 8);
            if (simd::kBlockSteps && Utf16Block<BigEndian>(bytes + i, at)) {
                at += kBlock / 2;
                i += kBlock;
                continue;
            }
            end = i + kBlock;
        } else {
            at = out.Reserve(at, n - i + 8);
        }
        while (i < end) {
            const char16_t unit = Utf16Unit<BigEndian>(bytes + i);
            i += 2;
            if (unit != u'\r' && unit != u'\n') {
                *at++ = unit;
                continue;
            }
            at[0] = u'\r';
            at[1] = u'\n';
            at += 2;
            if (unit == u'\r' && i < n && Utf16Unit<BigEndian>(bytes + i) == u'\n') {
                i += 2;
            }
        }
    }
    return out.Finish(at, n, n > 0 && Utf16Unit<BigEndian>(bytes + n - 2) == u'\r');
}

}  // namespace

TDecodedPart DecodeUtf8Lines(std::string_view bytes, std::u16string& text) {
    // A character is one unit for its first byte, two for a four-byte one; a line end two.
    const ByteCounts counts = CountBytes(bytes);
    return DecodeBytes(bytes, counts.starts + counts.long_leads + counts.line_ends, text, kUtf8Code,
                       kUtf8Block);
}

TDecodedPart DecodeShiftJisLines(std::string_view bytes, std::u16string& text) {
    // A byte is at most one unit; a line end two.
    return DecodeBytes(bytes, bytes.size() + CountBytes(bytes).line_ends, text, kShiftJisCode,
                       kAsciiBlock);
}

std::size_t KnownUtf8Length(std::string_view bytes) {
    return KnownLength(bytes, kUtf8Code, kKnownUtf8Block);
}

std::size_t KnownShiftJisLength(std::string_view bytes) {
    return KnownLength(bytes, kShiftJisCode, kKnownAsciiBlock);
}

std::optional<std::size_t> DecodeKnownUtf8LinesInFull(std::string_view input, char16_t* units) {
    const std::size_t n = input.size();
    char16_t* at = units;
    const auto* bytes = reinterpret_cast<const unsigned char*>(input.data());
    std::size_t i = 0;
    while (i < n) {
        const unsigned byte = bytes[i];
        if (byte < 0x80) {
            TakeAscii(bytes, n, i, at);
            continue;
        }
        // Japanese first: a run of characters led by E1 to EF but ED, whose every pair of
        // followers is a character, four bytes read at once while four are left.
        const std::size_t run_start = i;
        for (; n - i >= 4; i += 3) {
            std::uint32_t word;
            std::memcpy(&word, bytes + i, 4);
            word = LittleEndian(word);
            const std::uint32_t lead = word & 0x0F;
            if ((word & 0xC0C0F0) != 0x8080E0 || lead == 0 || lead == 0x0D) {
                break;
            }
            *at++ =
                static_cast<char16_t>((lead << 12) | ((word >> 2) & 0xFC0) | ((word >> 16) & 0x3F));
        }
        if (i != run_start) {
            continue;
        }
        if (byte - 0xE1 < 0x0F && byte != 0xED && n - i >= 3) {
            const unsigned second = bytes[i + 1];
            const unsigned third = bytes[i + 2];
            if (((second ^ 0x80u) | (third ^ 0x80u)) > 0x3F) {
                return std::nullopt;
            }
            *at++ = static_cast<char16_t>(((byte & 0x0Fu) << 12) | ((second & 0x3Fu) << 6) |
                                          (third & 0x3Fu));
            i += 3;
            continue;
        }
        const std::size_t taken = Utf8Sequence(bytes + i, n - i, at);
        if (taken == 0) {
            return std::nullopt;
        }
        i += taken;
    }
    return static_cast<std::size_t>(at - units);
}

bool AppendKnownUtf8Lines(std::string_view input, std::u16string& text) {
    const std::size_t n = input.size();
    // Most pieces are short: decoded on the stack, then appended at their size.
    constexpr std::size_t kShort = 256;
    if (n > kShort) {
        std::u16string long_piece;
        if (DecodeUtf8Lines(input, long_piece).bytes != n) {
            return false;
        }
        text.append(long_piece);
        return true;
    }
    // A byte makes at most one unit, a line end's two.
    char16_t units[2 * kShort];
    const std::optional<std::size_t> count = DecodeKnownUtf8Lines(input, n, units);
    if (!count) {
        return false;
    }
    text.append(units, *count);
    return true;
}

TDecodedPart DecodeUtf16Lines(std::string_view bytes, bool big_endian, std::u16string& text) {
    return big_endian ? DecodeUtf16<true>(bytes, text) : DecodeUtf16<false>(bytes, text);
}

}  // namespace lithonote::platform
