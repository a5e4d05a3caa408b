// Names compared and hashed a word at a time: every byte counts, at every length, and none past
// the name is read (the address sanitizer watches the bytes right after it).
#include "util/xml/short_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace lithonote::xml_detail {
namespace {

// `n` bytes in a heap block of exactly that size, so that a read past them is caught.
std::unique_ptr<unsigned char[]> Bytes(std::size_t n, unsigned char seed) {
    auto bytes = std::make_unique<unsigned char[]>(n);
    for (std::size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<unsigned char>(seed + i * 37);
    }
    return bytes;
}

std::vector<std::uint64_t> WordsOf(const unsigned char* bytes, std::size_t n) {
    std::vector<std::uint64_t> words;
    Words(bytes, n, [&words](std::uint64_t word) { words.push_back(word); });
    return words;
}

TEST(ShortBytes, EveryByteOfEveryLengthCounts) {
    for (std::size_t n = 1; n <= 80; ++n) {
        const auto original = Bytes(n, 3);
        const auto same = Bytes(n, 3);
        EXPECT_TRUE(SameBytes(original.get(), same.get(), n)) << n;
        const std::vector<std::uint64_t> words = WordsOf(original.get(), n);
        for (std::size_t at = 0; at < n; ++at) {
            auto changed = Bytes(n, 3);
            changed[at] = static_cast<unsigned char>(changed[at] ^ 0x40);
            EXPECT_FALSE(SameBytes(original.get(), changed.get(), n)) << n << " at " << at;
            EXPECT_NE(WordsOf(changed.get(), n), words) << n << " at " << at;
        }
    }
}

}  // namespace
}  // namespace lithonote::xml_detail
