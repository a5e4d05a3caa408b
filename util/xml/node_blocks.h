// An arena for the nodes one parse makes and their strings: bump allocation in blocks. Each node
// is made together with its shared-ownership control block, one after the other in a block
// instead of one heap block each, and the texts beside them; a block goes back to the heap when
// the last node made in it and the last holder of a text made in it are gone, whoever drops them
// and whenever (node_block.h). Names go to blocks of their own, which the node blocks hold. The
// nodes are ordinary shared nodes to everyone else.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/inlining.h"
#include "util/xml/node_block.h"
#include "util/xml/xml_node.h"

namespace lithonote::xml_detail {

// The first address at or after `pointer` on `alignment`.
inline std::byte* AlignUp(std::byte* pointer, std::size_t alignment) {
    const auto address = reinterpret_cast<std::uintptr_t>(pointer);
    const std::uintptr_t aligned = (address + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
    return pointer + (aligned - address);
}

// A string or children array larger than this is a heap block of its own rather than most of a
// node block.
inline constexpr std::size_t kLargeBytes = kWholeBlockBytes / 8;

// The arena: hands out node memory from its blocks. While it lives it is the thread's current
// filler, the one BlockAllocator takes memory from, and the source of the thread's children
// arrays; fillers nest.
class NodeBlockFiller final : public ChildArraySource {
  public:
    NodeBlockFiller();
    NodeBlockFiller(const NodeBlockFiller&) = delete;
    NodeBlockFiller& operator=(const NodeBlockFiller&) = delete;
    ~NodeBlockFiller();

    // A node without children whose parent is `parent`.
    std::shared_ptr<TDwXmlNode> MakeNode(TDwXmlNode* parent);
    // A string of the text, in the current block unless it is large.
    TDwXmlString MakeString(std::u16string_view text);
    // The block a node made now goes into: the last node made is there.
    const NodeBlock* CurrentBlock() const { return block_; }
    // Into the empty field of a node made in `node_block`, a string of at most `most` units
    // that `fill(units)` writes and counts: in the current block unless it is large, a text
    // decoded where it stays. Made in the node's own block, it is held without counting, as
    // names are: the node holds the block. What `fill` throws goes on, the field left empty.
    template <typename Fill>
    void MakeTextBy(TDwXmlString& field, const NodeBlock* node_block, std::size_t most,
                    Fill&& fill) {
        if (most == 0) {
            return;
        }
        char16_t* units = BeginString(most);
        if (units == nullptr) {
            std::u16string large(most, u'\0');
            large.resize(fill(large.data()));
            field = std::u16string_view(large);
            return;
        }
        std::size_t count = 0;
        try {
            count = fill(units);
        } catch (...) {
            DropString(units);
            throw;
        }
        EndString(field, units, count, node_block);
    }
    // The characters of a name (or attribute text) that nodes of this parse will hold without
    // counting, through their blocks: PutUncounted puts them in a node's empty field.
    const char16_t* MakeName(std::u16string_view text);
    static void PutUncounted(TDwXmlString& field, const char16_t* units) noexcept {
        TDwXmlString::PutUncounted(field, units);
    }
    // About how many nodes are still to come: blocks are then made no larger than they need,
    // so that a small tree does not hold a whole block.
    void ExpectNodes(std::size_t count) { expected_ = count; }

    void* Allocate(std::size_t bytes, std::size_t alignment);
    // A children array in the current block, unless it is large.
    void* ChildArray(std::size_t bytes) override;
    static NodeBlockFiller& Current();

  private:
    // Room in the current block for a string of `most` units, or null when it is large.
    char16_t* BeginString(std::size_t most);
    // The string begun at `units`, `count` of them written, into the empty field of a node
    // made in `node_block`; the rest of its room goes back.
    void EndString(TDwXmlString& field, char16_t* units, std::size_t count,
                   const NodeBlock* node_block);
    void DropString(char16_t* units);
    // Room for `bytes` at `alignment` after the block's word-aligned start: where it begins.
    std::byte* Room(std::size_t bytes, std::size_t alignment, std::size_t before);
    // Room as above in a new block, the current one set aside: not inlined, so that the common
    // case keeps its registers.
    LITHONOTE_NOINLINE std::byte* RoomInNewBlock(std::size_t bytes, std::size_t alignment,
                                                 std::size_t before);
    // Room as above after a word that names the block.
    std::byte* OwnedRoom(std::size_t bytes, std::size_t alignment);
    // Sets the current block aside until the parse ends.
    void Seal();
    // Counts each block's nodes in, and lets each hold the names: from now on the last node of
    // a block gone frees it.
    void SealAll();
    // Counts in the `made` allocations of a block no longer filled, and lets it hold the names.
    void CountIn(NodeBlock* block, std::size_t made);

    NodeBlock* block_ = nullptr;
    std::vector<std::pair<NodeBlock*, std::size_t>> sealed_;  // with the allocations of each
    NodeBlock* names_ = nullptr;                              // the block names are made in
    std::byte* names_next_ = nullptr;
    std::byte* names_end_ = nullptr;
    std::size_t names_bytes_ = 0;  // the room of the last block of names
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    std::size_t made_ = 0;  // allocations from the current block
    std::size_t expected_ = 0;
    std::size_t filled_ = 0;  // bytes of the blocks made so far
    NodeBlockFiller* previous_;
    ChildArraySource* previous_source_;
};

// The allocator of the parsed nodes' control blocks: stateless, so that the control block keeps
// no copy of it. Allocation goes to the thread's current filler; release finds the block from
// the word before the memory.
template <typename T>
struct BlockAllocator {
    using value_type = T;

    BlockAllocator() = default;
    template <typename U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}  // NOLINT: allocators convert implicitly

    T* allocate(std::size_t count) {
        return static_cast<T*>(NodeBlockFiller::Current().Allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* memory, std::size_t count) noexcept {
        ReleaseBlockMemory(memory, count * sizeof(T));
    }

    template <typename U>
    bool operator==(const BlockAllocator<U>&) const noexcept {
        return true;
    }
};

// Taken for every node, text and array: inline, the new block not.
inline std::byte* NodeBlockFiller::Room(std::size_t bytes, std::size_t alignment,
                                        std::size_t before) {
    if (block_ != nullptr) {
        std::byte* start = AlignUp(next_ + before, alignment);
        // Measured from next_: the word before and the alignment may go past the end themselves.
        if (static_cast<std::size_t>(start - next_) + bytes <=
            static_cast<std::size_t>(end_ - next_)) {
            next_ = start + bytes;
            ++made_;
            Unpoison(start - before, before + bytes);
            return start;
        }
    }
    return RoomInNewBlock(bytes, alignment, before);
}

inline char16_t* NodeBlockFiller::BeginString(std::size_t most) {
    const std::size_t bytes = sizeof(StringHead) + most * sizeof(char16_t);
    if (most > kLargeBytes / sizeof(char16_t) || bytes > kLargeBytes) {
        return nullptr;
    }
    return reinterpret_cast<char16_t*>(Room(bytes, alignof(StringHead), 0) + sizeof(StringHead));
}

inline void NodeBlockFiller::EndString(TDwXmlString& field, char16_t* units, std::size_t count,
                                       const NodeBlock* node_block) {
    if (count == 0) {
        DropString(units);
        return;
    }
    std::byte* start = reinterpret_cast<std::byte*>(units) - sizeof(StringHead);
    PlaceHead(start, static_cast<std::size_t>(start - reinterpret_cast<std::byte*>(block_)), count);
    auto* const end = reinterpret_cast<std::byte*>(units + count);
    Poison(end, static_cast<std::size_t>(next_ - end));
    next_ = end;
    if (block_ == node_block) {
        --made_;  // not a holder of the block: its node is
        PutUncounted(field, units);
    } else {
        field = TDwXmlString::Adopt(units);
    }
}

}  // namespace lithonote::xml_detail
