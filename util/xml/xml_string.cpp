/*
 * Makes, shares and releases heap-owned XML strings, each keeping its count, head and characters
 * in one block.
 */
#include "util/xml/xml_string.h"

#include <limits>
#include <new>

#include "util/xml/node_block.h"

namespace lithonote::xml_detail {

const char16_t* MakeOwnString(std::u16string_view text) {
    // The count, the head and the characters in one heap block.
    constexpr std::size_t kHeadAt =
        (sizeof(NodeBlock) + alignof(StringHead) - 1) / alignof(StringHead) * alignof(StringHead);
    const std::size_t units = text.size();
    if (units > (std::numeric_limits<std::uint32_t>::max() - kHeadAt) / sizeof(char16_t)) {
        throw std::bad_alloc();
    }
    auto* memory =
        static_cast<std::byte*>(::operator new(kHeadAt + sizeof(StringHead) + units * 2));
    auto* block = new (memory) NodeBlock;
    // The count starts at one, for the pointer returned.
    block->live.store(1, std::memory_order_relaxed);
    return PlaceString(memory + kHeadAt, kHeadAt, text);
}

void ShareString(const char16_t* units) noexcept {
    BlockOf(units).live.fetch_add(1, std::memory_order_relaxed);
}

void ReleaseString(const char16_t* units) noexcept {
    ReleaseBlock(&BlockOf(units));
}

}  // namespace lithonote::xml_detail
