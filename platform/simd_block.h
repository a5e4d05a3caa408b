// SIMD over sixteen bytes for the byte scans of the XML reader and the text decoders: one block
// type and the few operations they need, SSE2 where the processor has it and a scalar fallback
// elsewhere (the hosts' 32-bit build asks for no SSE2). Lanes are bytes (the operations ending
// in 8) or two-byte units in memory order, as a char16_t text holds them (ending in 16). A
// comparison gives a mask: the lane's bits all set where it holds, clear elsewhere.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lithonote::platform::simd {

// The scalar fallback; built everywhere, so that the tests hold the SSE2 form to it.
struct ScalarBlock {
    std::uint8_t bytes[16];

    static ScalarBlock Load(const void* from) {
        ScalarBlock block;
        std::memcpy(block.bytes, from, 16);
        return block;
    }
    static ScalarBlock Splat8(std::uint8_t value) {
        ScalarBlock block;
        std::memset(block.bytes, value, 16);
        return block;
    }
    static ScalarBlock Splat16(std::uint16_t value) {
        ScalarBlock block;
        for (int i = 0; i < 8; ++i) {
            block.Set16(i, value);
        }
        return block;
    }
    static ScalarBlock Zero() { return Splat8(0); }

    std::uint16_t Get16(int i) const {
        std::uint16_t unit;
        std::memcpy(&unit, bytes + 2 * i, 2);
        return unit;
    }
    void Set16(int i, std::uint16_t unit) { std::memcpy(bytes + 2 * i, &unit, 2); }

    // A block of `op` on each pair of bytes, or of units.
    template <typename Op>
    static ScalarBlock Each8(ScalarBlock a, ScalarBlock b, Op op) {
        for (int i = 0; i < 16; ++i) {
            a.bytes[i] = static_cast<std::uint8_t>(op(a.bytes[i], b.bytes[i]));
        }
        return a;
    }
    template <typename Op>
    static ScalarBlock Each16(ScalarBlock a, ScalarBlock b, Op op) {
        for (int i = 0; i < 8; ++i) {
            a.Set16(i, static_cast<std::uint16_t>(op(a.Get16(i), b.Get16(i))));
        }
        return a;
    }
};

inline void Store(void* to, ScalarBlock a) {
    std::memcpy(to, a.bytes, 16);
}
inline ScalarBlock operator|(ScalarBlock a, ScalarBlock b) {
    return ScalarBlock::Each8(a, b, [](unsigned x, unsigned y) { return x | y; });
}
inline ScalarBlock operator&(ScalarBlock a, ScalarBlock b) {
    return ScalarBlock::Each8(a, b, [](unsigned x, unsigned y) { return x & y; });
}
inline ScalarBlock operator^(ScalarBlock a, ScalarBlock b) {
    return ScalarBlock::Each8(a, b, [](unsigned x, unsigned y) { return x ^ y; });
}
// a and not b.
inline ScalarBlock AndNot(ScalarBlock a, ScalarBlock b) {
    return ScalarBlock::Each8(a, b, [](unsigned x, unsigned y) { return x & ~y; });
}
inline ScalarBlock Equal8(ScalarBlock a, ScalarBlock b) {
    return ScalarBlock::Each8(a, b, [](unsigned x, unsigned y) { return x == y ? 0xFF : 0; });
}
inline ScalarBlock Equal16(ScalarBlock a, ScalarBlock b) {
    return ScalarBlock::Each16(a, b, [](unsigned x, unsigned y) { return x == y ? 0xFFFF : 0; });
}
// a > b, both unsigned.
inline ScalarBlock Above8(ScalarBlock a, ScalarBlock b) {
    return ScalarBlock::Each8(a, b, [](unsigned x, unsigned y) { return x > y ? 0xFF : 0; });
}
inline ScalarBlock Above16(ScalarBlock a, ScalarBlock b) {
    return ScalarBlock::Each16(a, b, [](unsigned x, unsigned y) { return x > y ? 0xFFFF : 0; });
}
// Bytes added and subtracted with wrap-around: a mask subtracted counts one up.
inline ScalarBlock Add8(ScalarBlock a, ScalarBlock b) {
    return ScalarBlock::Each8(a, b, [](unsigned x, unsigned y) { return x + y; });
}
inline ScalarBlock Sub8(ScalarBlock a, ScalarBlock b) {
    return ScalarBlock::Each8(a, b, [](unsigned x, unsigned y) { return x - y; });
}
// The sum of the sixteen bytes.
inline std::size_t SumBytes(ScalarBlock a) {
    std::size_t sum = 0;
    for (const std::uint8_t byte : a.bytes) {
        sum += byte;
    }
    return sum;
}
// The units of a, then of b, as bytes, saturated as signed numbers: a mask stays a mask.
inline ScalarBlock Narrow16(ScalarBlock a, ScalarBlock b) {
    ScalarBlock out;
    for (int i = 0; i < 16; ++i) {
        const auto unit = static_cast<std::int16_t>(i < 8 ? a.Get16(i) : b.Get16(i - 8));
        const int clamped = unit < -128 ? -128 : (unit > 127 ? 127 : unit);
        out.bytes[i] = static_cast<std::uint8_t>(clamped);
    }
    return out;
}
template <int Bits>
ScalarBlock ShiftLeft16(ScalarBlock a) {
    return ScalarBlock::Each16(a, a, [](unsigned x, unsigned) { return x << Bits; });
}
template <int Bits>
ScalarBlock ShiftRight16(ScalarBlock a) {
    return ScalarBlock::Each16(a, a, [](unsigned x, unsigned) { return x >> Bits; });
}
// The first eight bytes, or the last eight, each widened to a unit.
inline ScalarBlock WidenLow8(ScalarBlock a) {
    ScalarBlock out;
    for (int i = 0; i < 8; ++i) {
        out.Set16(i, a.bytes[i]);
    }
    return out;
}
inline ScalarBlock WidenHigh8(ScalarBlock a) {
    ScalarBlock out;
    for (int i = 0; i < 8; ++i) {
        out.Set16(i, a.bytes[8 + i]);
    }
    return out;
}
// The top bit of each byte, byte i at bit i: a unit's mask sets two bits.
inline unsigned Mask(ScalarBlock a) {
    unsigned mask = 0;
    for (int i = 0; i < 16; ++i) {
        mask |= static_cast<unsigned>(a.bytes[i] >> 7) << i;
    }
    return mask;
}

#if defined(__SSE2__)
struct Sse2Block {
    __m128i v;

    static Sse2Block Load(const void* from) {
        return {_mm_loadu_si128(static_cast<const __m128i*>(from))};
    }
    static Sse2Block Splat8(std::uint8_t value) {
        return {_mm_set1_epi8(static_cast<char>(value))};
    }
    static Sse2Block Splat16(std::uint16_t value) {
        return {_mm_set1_epi16(static_cast<short>(value))};
    }
    static Sse2Block Zero() { return {_mm_setzero_si128()}; }
};

inline void Store(void* to, Sse2Block a) {
    _mm_storeu_si128(static_cast<__m128i*>(to), a.v);
}
inline Sse2Block operator|(Sse2Block a, Sse2Block b) {
    return {_mm_or_si128(a.v, b.v)};
}
inline Sse2Block operator&(Sse2Block a, Sse2Block b) {
    return {_mm_and_si128(a.v, b.v)};
}
inline Sse2Block operator^(Sse2Block a, Sse2Block b) {
    return {_mm_xor_si128(a.v, b.v)};
}
inline Sse2Block AndNot(Sse2Block a, Sse2Block b) {
    return {_mm_andnot_si128(b.v, a.v)};
}
inline Sse2Block Equal8(Sse2Block a, Sse2Block b) {
    return {_mm_cmpeq_epi8(a.v, b.v)};
}
inline Sse2Block Equal16(Sse2Block a, Sse2Block b) {
    return {_mm_cmpeq_epi16(a.v, b.v)};
}
// SSE2 compares signed numbers: unsigned ones are compared with their top bits turned over.
inline Sse2Block Above8(Sse2Block a, Sse2Block b) {
    const __m128i top = _mm_set1_epi8(static_cast<char>(0x80));
    return {_mm_cmpgt_epi8(_mm_xor_si128(a.v, top), _mm_xor_si128(b.v, top))};
}
inline Sse2Block Above16(Sse2Block a, Sse2Block b) {
    const __m128i top = _mm_set1_epi16(static_cast<short>(0x8000));
    return {_mm_cmpgt_epi16(_mm_xor_si128(a.v, top), _mm_xor_si128(b.v, top))};
}
inline Sse2Block Add8(Sse2Block a, Sse2Block b) {
    return {_mm_add_epi8(a.v, b.v)};
}
inline Sse2Block Sub8(Sse2Block a, Sse2Block b) {
    return {_mm_sub_epi8(a.v, b.v)};
}
inline std::size_t SumBytes(Sse2Block a) {
    const __m128i halves = _mm_sad_epu8(a.v, _mm_setzero_si128());
    return static_cast<std::size_t>(_mm_cvtsi128_si32(halves)) +
           static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(halves, 8)));
}
inline Sse2Block Narrow16(Sse2Block a, Sse2Block b) {
    return {_mm_packs_epi16(a.v, b.v)};
}
template <int Bits>
Sse2Block ShiftLeft16(Sse2Block a) {
    return {_mm_slli_epi16(a.v, Bits)};
}
template <int Bits>
Sse2Block ShiftRight16(Sse2Block a) {
    return {_mm_srli_epi16(a.v, Bits)};
}
inline Sse2Block WidenLow8(Sse2Block a) {
    return {_mm_unpacklo_epi8(a.v, _mm_setzero_si128())};
}
inline Sse2Block WidenHigh8(Sse2Block a) {
    return {_mm_unpackhi_epi8(a.v, _mm_setzero_si128())};
}
inline unsigned Mask(Sse2Block a) {
    return static_cast<unsigned>(_mm_movemask_epi8(a.v));
}

// The block of this build, and whether the scans take a block a step. With SSE2 a block costs
// about what one byte does in a loop; the scalar form works a lane at a time and costs more than
// the loop it would spare (built for i686 without SSE2, parsing and decoding the real files took
// 3.8 times the instructions). So without SSE2 each scan keeps the plain loop that follows its
// block step, and its block code is compiled but not taken.
using Block16 = Sse2Block;
inline constexpr bool kBlockSteps = true;
#else
using Block16 = ScalarBlock;
inline constexpr bool kBlockSteps = false;
#endif

}  // namespace lithonote::platform::simd
