// Decoders of our own for the encodings real files use, each writing every line end (CR, LF or
// CR LF) as CR LF in the same pass. They take only codes whose character they know to be the
// system conversion's: at the first other bytes they stop and say where, and the system decodes
// the rest, so that ill-formed input keeps the system's own result.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/simd_block.h"

namespace lithonote::platform {

// Sixteen bytes of ASCII widened to sixteen units.
inline void WidenAsciiBlock(simd::Block16 chunk, char16_t* to) {
    Store(to, WidenLow8(chunk));
    Store(to + 8, WidenHigh8(chunk));
}

// How far a decoder got: the bytes it decoded, and whether the last of them was a CR (whose
// line end is written already, so an LF that comes next belongs to it).
struct TDecodedPart {
    std::size_t bytes = 0;
    bool ends_with_cr = false;
};

// Each appends to `text`.
TDecodedPart DecodeUtf8Lines(std::string_view bytes, std::u16string& text);
TDecodedPart DecodeShiftJisLines(std::string_view bytes, std::u16string& text);
// Every code unit, unpaired surrogates included; half a unit at the end is left undecoded.
TDecodedPart DecodeUtf16Lines(std::string_view bytes, bool big_endian, std::u16string& text);

// How many bytes from the start DecodeUtf8Lines and DecodeShiftJisLines take, without decoding:
// the whole size for bytes whose every code they know.
std::size_t KnownUtf8Length(std::string_view bytes);
std::size_t KnownShiftJisLength(std::string_view bytes);

// Appends the bytes as DecodeUtf8Lines decodes them when it knows their every code: for the
// pieces of a text that a reader keeps, gathered in a buffer that is filled again and again.
// False at the first code it does not know, with the text holding part of the bytes.
bool AppendKnownUtf8Lines(std::string_view bytes, std::u16string& text);
// The same into `units`, which has room for two units a byte and for kKnownUtf8Room at least:
// how many it wrote, or nothing at the first code it does not know. `readable` bytes from the
// start of `bytes` may be read (at least their size): a few bytes of ASCII with as many more
// readable are widened in one step.
inline constexpr std::size_t kKnownUtf8Room = 16;
// DecodeKnownUtf8Lines past its first step.
std::optional<std::size_t> DecodeKnownUtf8LinesInFull(std::string_view bytes, char16_t* units);
inline std::optional<std::size_t> DecodeKnownUtf8Lines(std::string_view bytes, std::size_t readable,
                                                       char16_t* units) {
    // Most texts a reader keeps are a few characters of ASCII without a line end: widened here,
    // in the reader, without a call.
    if (simd::kBlockSteps && bytes.size() <= 16 && readable >= 16) {
        using simd::Block16;
        const Block16 chunk = Block16::Load(bytes.data());
        const unsigned in_bytes = (1U << bytes.size()) - 1;
        const Block16 line_end =
            Equal8(chunk, Block16::Splat8('\r')) | Equal8(chunk, Block16::Splat8('\n'));
        if ((Mask(chunk | line_end) & in_bytes) == 0) {
            WidenAsciiBlock(chunk, units);
            return bytes.size();
        }
    }
    return DecodeKnownUtf8LinesInFull(bytes, units);
}

}  // namespace lithonote::platform
