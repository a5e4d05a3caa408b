// The reference count that frees a block of the arena's nodes and strings (node_blocks.h), shared
// by the node blocks and the strings: a string made in a block is counted there, and one made
// alone is a block of one.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

#include "util/xml/xml_string.h"

#if defined(__SANITIZE_ADDRESS__)
#define LITHONOTE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LITHONOTE_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef LITHONOTE_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace lithonote::xml_detail {

// Added to a block's count while it is being filled, so that no release meanwhile frees it.
inline constexpr std::size_t kFilling = (std::numeric_limits<std::size_t>::max() >> 1) + 1;

struct NodeBlock {
    // The nodes made in the block and the holders of its strings not yet released, plus
    // kFilling while it is filled.
    std::atomic<std::size_t> live{kFilling};
    // The block of names that the block's nodes may hold without counting, which this block
    // holds once for them all; for a block of names, the one before it.
    NodeBlock* names = nullptr;
    // A whole block, which may wait for the next parse once freed.
    bool whole = false;
};

// The size of the largest node blocks, which trees free and parses take most.
inline constexpr std::size_t kWholeBlockBytes = std::size_t{1} << 15;

// Memory for a node block of `bytes`: a whole block freed before when there is one.
void* NewBlockMemory(std::size_t bytes);
// Frees the block's memory, or keeps a whole block for the next parse.
void DeleteBlockMemory(NodeBlock* block) noexcept;

// One holder of the block less: the last one gone frees it, and so lets go of its names.
inline void ReleaseBlock(NodeBlock* block) noexcept {
    while (block != nullptr && block->live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        NodeBlock* names = block->names;
        DeleteBlockMemory(block);
        block = names;
    }
}

// Memory handed out of a block (a node with its control block, a children array) follows a word
// that names its block, or is null for memory of the heap's own.
inline constexpr std::size_t kOwnerBytes = sizeof(NodeBlock*);

// Under the address sanitizer, memory not handed out or already given back is poisoned, so that
// a node used after its release is caught even while its block lives on.
inline void Poison([[maybe_unused]] void* memory, [[maybe_unused]] std::size_t bytes) {
#ifdef LITHONOTE_ADDRESS_SANITIZER
    ASAN_POISON_MEMORY_REGION(memory, bytes);
#endif
}

inline void Unpoison([[maybe_unused]] void* memory, [[maybe_unused]] std::size_t bytes) {
#ifdef LITHONOTE_ADDRESS_SANITIZER
    ASAN_UNPOISON_MEMORY_REGION(memory, bytes);
#endif
}

// Writes the word before `memory`: its block, or null for the heap's.
inline void SetOwner(std::byte* memory, const NodeBlock* block) noexcept {
    std::memcpy(memory - kOwnerBytes, &block, kOwnerBytes);
}

// The block named by the word before memory handed out of one; null for the heap's.
inline NodeBlock* OwnerOf(const void* memory) noexcept {
    NodeBlock* block = nullptr;
    std::memcpy(&block, static_cast<const std::byte*>(memory) - kOwnerBytes, kOwnerBytes);
    return block;
}

// Frees a block whose count has come to nothing.
inline void FreeBlock(NodeBlock* block) noexcept {
    NodeBlock* names = block->names;
    DeleteBlockMemory(block);
    ReleaseBlock(names);
}

// Gives back memory handed out of a block; frees the block when that was the last.
inline void ReleaseBlockMemory(void* memory, std::size_t bytes) noexcept {
    Poison(memory, bytes);
    ReleaseBlock(OwnerOf(memory));
}

// Writes the head of a string of `length` units at `at`, `block_offset` bytes into its block:
// where its characters go.
inline char16_t* PlaceHead(std::byte* at, std::size_t block_offset, std::size_t length) {
    const StringHead head{static_cast<std::uint32_t>(block_offset),
                          static_cast<std::uint32_t>(length)};
    std::memcpy(at, &head, sizeof(head));
    return reinterpret_cast<char16_t*>(at + sizeof(head));
}

// Writes a string's head and characters at `at`, `block_offset` bytes into its block: the
// characters.
inline const char16_t* PlaceString(std::byte* at, std::size_t block_offset,
                                   std::u16string_view text) {
    char16_t* units = PlaceHead(at, block_offset, text.size());
    std::memcpy(units, text.data(), text.size() * sizeof(char16_t));
    return units;
}

// The block of a string, from the head before its characters.
inline NodeBlock& BlockOf(const char16_t* units) {
    auto* head = reinterpret_cast<std::byte*>(const_cast<char16_t*>(units)) - sizeof(StringHead);
    return *reinterpret_cast<NodeBlock*>(head - HeadOf(units).block_offset);
}

}  // namespace lithonote::xml_detail
