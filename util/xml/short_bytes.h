// Names read a word (or sixteen bytes) at a time, without a loop for those up to 32 bytes (64
// compared): the loop's end, which changes from name to name, is a branch the processor would
// guess wrong, and a call to the C library's comparison costs more than comparing a name.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/inlining.h"
#include "platform/simd_block.h"

namespace lithonote::xml_detail {

LITHONOTE_ALWAYS_INLINE std::uint64_t Load8(const unsigned char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    return word;
}
LITHONOTE_ALWAYS_INLINE std::uint64_t Load4(const unsigned char* at) {
    std::uint32_t word;
    std::memcpy(&word, at, 4);
    return word;
}

// The `n` bytes at `bytes` (n > 0) as words that together hold every byte and read none past
// them: from 8 to 32 bytes four words at spread places, overlapping where the bytes are fewer;
// more eight at a time and the last eight; fewer in one word.
template <typename Step>
LITHONOTE_ALWAYS_INLINE void Words(const unsigned char* bytes, std::size_t n, Step&& step) {
    if (n >= 8 && n <= 32) {
        // Words at 0, a third, two thirds and the end of the n - 8 places a word may start
        // at: none more than eight apart.
        const std::size_t last = n - 8;
        step(Load8(bytes));
        step(Load8(bytes + last / 3));
        step(Load8(bytes + 2 * last / 3));
        step(Load8(bytes + last));
    } else if (n > 32) {
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            step(Load8(bytes + i));
        }
        step(Load8(bytes + n - 8));
    } else if (n >= 4) {
        step(Load4(bytes) | Load4(bytes + n - 4) << 32);
    } else {
        step(std::uint64_t{bytes[0]} | std::uint64_t{bytes[n / 2]} << 8 |
             std::uint64_t{bytes[n - 1]} << 16);
    }
}

// Whether the `n` bytes at `a` and at `b` are the same.
LITHONOTE_ALWAYS_INLINE bool SameBytes(const void* a, const void* b, std::size_t n) {
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    if (n >= 8 && n <= 32) {
        const std::size_t last = n - 8;
        return ((Load8(x) ^ Load8(y)) | (Load8(x + last / 3) ^ Load8(y + last / 3)) |
                (Load8(x + 2 * last / 3) ^ Load8(y + 2 * last / 3)) |
                (Load8(x + last) ^ Load8(y + last))) == 0;
    }
    // Names of eleven to twenty Japanese characters in UTF-8: four steps of sixteen bytes at
    // spread places, overlapping where the bytes are fewer.
    if (platform::simd::kBlockSteps && n > 32 && n <= 64) {
        using platform::simd::Block16;
        const std::size_t last = n - 16;
        const auto differ = [x, y](std::size_t at) {
            return Block16::Load(x + at) ^ Block16::Load(y + at);
        };
        const Block16 all = (differ(0) | differ(last / 3)) | (differ(2 * last / 3) | differ(last));
        return Mask(Equal8(all, Block16::Zero())) == 0xFFFF;
    }
    return std::memcmp(x, y, n) == 0;
}

}  // namespace lithonote::xml_detail
