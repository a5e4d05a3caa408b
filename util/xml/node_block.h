// The count that frees a block of parsed nodes and strings, shared by the node blocks and the
// strings: a string made in a block is counted there, and one made alone is a block of one.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>

#include "util/xml/xml_string.h"

namespace lithonote::xml_detail {

// Added to a block's count while it is being filled, so that no release meanwhile frees it.
inline constexpr std::size_t kFilling = (std::numeric_limits<std::size_t>::max() >> 1) + 1;

struct NodeBlock {
    // The nodes made in the block and the holders of its strings not yet released, plus
    // kFilling while it is filled.
    std::atomic<std::size_t> live{kFilling};
};

inline void FreeBlock(NodeBlock* block) {
    block->~NodeBlock();
    ::operator delete(block);
}

// The block of a string, from the head before its characters.
inline NodeBlock& BlockOf(const char16_t* units) {
    const auto* head = reinterpret_cast<const std::byte*>(units) - sizeof(StringHead);
    StringHead read;
    std::memcpy(&read, head, sizeof(read));
    return *reinterpret_cast<NodeBlock*>(const_cast<std::byte*>(head) - read.block_offset);
}

}  // namespace lithonote::xml_detail
