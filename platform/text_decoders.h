// Decoders of our own for the encodings real files use, each writing every line end (CR, LF or
// CR LF) as CR LF in the same pass. They take only codes whose character they know to be the
// system conversion's: at the first other bytes they stop and say where, and the system decodes
// the rest, so that ill-formed input keeps the system's own result.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lithonote::platform {

#if defined(__SSE2__)
// Sixteen bytes of ASCII widened to sixteen units.
inline void WidenAsciiBlock(__m128i chunk, char16_t* to) {
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi8(chunk, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_unpackhi_epi8(chunk, zero));
}
#endif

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
inline std::optional<std::size_t> DecodeKnownUtf8Lines(std::string_view bytes,
                                                       [[maybe_unused]] std::size_t readable,
                                                       char16_t* units) {
#if defined(__SSE2__)
    // Most texts a reader keeps are a few characters of ASCII without a line end: widened here,
    // in the reader, without a call.
    if (bytes.size() <= 16 && readable >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data()));
        const unsigned in_bytes = (1U << bytes.size()) - 1;
        const __m128i line_end = _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r')),
                                              _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n')));
        const auto not_plain = static_cast<unsigned>(_mm_movemask_epi8(chunk)) |
                               static_cast<unsigned>(_mm_movemask_epi8(line_end));
        if ((not_plain & in_bytes) == 0) {
            WidenAsciiBlock(chunk, units);
            return bytes.size();
        }
    }
#endif
    return DecodeKnownUtf8LinesInFull(bytes, units);
}

}  // namespace lithonote::platform
