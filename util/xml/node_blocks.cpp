#include "util/xml/node_blocks.h"

#include "util/xml/node_block.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

namespace lithonote::xml_detail {
namespace {

// A block when nothing more is known, and the largest one made: a small part of a large tree,
// and few enough heap blocks.
constexpr std::size_t kBlockBytes = kWholeBlockBytes;
// The first block when nothing is expected.
constexpr std::size_t kFirstGuessBytes = 512;
// The largest block of names; the first is a sixteenth of it.
constexpr std::size_t kNamesBytes = 4096;

thread_local NodeBlockFiller* current_filler = nullptr;

}  // namespace

NodeBlockFiller::NodeBlockFiller()
    : previous_(current_filler), previous_source_(SetChildArraySource(this)) {
    current_filler = this;
}

NodeBlockFiller::~NodeBlockFiller() {
    // No array may start a block that nothing would seal.
    SetChildArraySource(previous_source_);
    SealAll();
    current_filler = previous_;
}

NodeBlockFiller& NodeBlockFiller::Current() {
    return *current_filler;
}

std::shared_ptr<TDwXmlNode> NodeBlockFiller::MakeNode(TDwXmlNode* parent) {
    // The allocator takes the memory from the current filler: this one for the moment.
    struct Scope {
        NodeBlockFiller* outer;
        ~Scope() { current_filler = outer; }
    } scope{current_filler};
    current_filler = this;
    return std::allocate_shared<TDwXmlNode>(BlockAllocator<TDwXmlNode>(), parent);
}

std::byte* NodeBlockFiller::RoomInNewBlock(std::size_t bytes, std::size_t alignment,
                                           std::size_t before) {
    // Room for the nodes still expected, at most a whole block. Past what was expected (texts,
    // or nothing known), a thirty-second of what the tree has taken so far: a small tree wastes
    // little of its last block, a large one makes few blocks. Each node also takes its place
    // in its parent's children array, made here too.
    const std::size_t each = (before + bytes + alignment - 1) / alignment * alignment +
                             sizeof(TDwXmlChildren::value_type);
    const std::size_t wanted =
        expected_ > 0 ? (expected_ < kBlockBytes / each ? expected_ * each : kBlockBytes)
                      : std::max(filled_ / 32, kFirstGuessBytes);
    const std::size_t size =
        std::min(kBlockBytes, std::max(sizeof(NodeBlock) + alignment + wanted,
                                       sizeof(NodeBlock) + alignment + before + bytes));
    // Set aside first: that may take memory, and the new block would then be lost.
    Seal();
    void* memory = NewBlockMemory(size);
    block_ = new (memory) NodeBlock;
    block_->whole = size == kBlockBytes;
    next_ = static_cast<std::byte*>(memory) + sizeof(NodeBlock);
    end_ = static_cast<std::byte*>(memory) + size;
    made_ = 0;
    filled_ += size;
    Poison(next_, static_cast<std::size_t>(end_ - next_));
    std::byte* start = AlignUp(next_ + before, alignment);
    next_ = start + bytes;
    ++made_;
    Unpoison(start - before, before + bytes);
    return start;
}

void* NodeBlockFiller::Allocate(std::size_t bytes, std::size_t alignment) {
    alignment = std::max(alignment, alignof(NodeBlock*));
    if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__ ||
        sizeof(NodeBlock) + alignment + kOwnerBytes + bytes > kBlockBytes) {
        throw std::bad_alloc();  // never for a node
    }
    std::byte* start = OwnedRoom(bytes, alignment);
    if (expected_ > 0) {
        --expected_;
    }
    return start;
}

void* NodeBlockFiller::ChildArray(std::size_t bytes) {
    return bytes > kLargeBytes ? nullptr : OwnedRoom(bytes, alignof(NodeBlock*));
}

std::byte* NodeBlockFiller::OwnedRoom(std::size_t bytes, std::size_t alignment) {
    std::byte* start = Room(bytes, alignment, kOwnerBytes);
    SetOwner(start, block_);
    return start;
}

TDwXmlString NodeBlockFiller::MakeString(std::u16string_view text) {
    if (text.empty()) {
        return {};
    }
    const std::size_t bytes = sizeof(StringHead) + text.size() * sizeof(char16_t);
    if (bytes > kLargeBytes) {
        return TDwXmlString(text);
    }
    std::byte* start = Room(bytes, alignof(StringHead), 0);
    return TDwXmlString::Adopt(PlaceString(
        start, static_cast<std::size_t>(start - reinterpret_cast<std::byte*>(block_)), text));
}

void NodeBlockFiller::DropString(char16_t* units) {
    std::byte* start = reinterpret_cast<std::byte*>(units) - sizeof(StringHead);
    Poison(start, static_cast<std::size_t>(next_ - start));
    next_ = start;
    --made_;
}

const char16_t* NodeBlockFiller::MakeName(std::u16string_view text) {
    const std::size_t bytes = sizeof(StringHead) + text.size() * sizeof(char16_t);
    std::byte* start = names_ != nullptr ? AlignUp(names_next_, alignof(StringHead)) : nullptr;
    if (names_ == nullptr || static_cast<std::size_t>(start - names_next_) + bytes >
                                 static_cast<std::size_t>(names_end_ - names_next_)) {
        // Each block twice the one before, up to a whole one: few names waste little.
        names_bytes_ =
            names_ != nullptr ? std::min(2 * names_bytes_, kNamesBytes) : kNamesBytes / 16;
        const std::size_t size =
            sizeof(NodeBlock) + alignof(StringHead) + std::max(bytes, names_bytes_);
        void* memory = ::operator new(size);
        auto* names = new (memory) NodeBlock;
        // The new block holds the one before it, which is no longer being filled.
        names->names = names_;
        if (names_ != nullptr) {
            names_->live.fetch_add(1 - kFilling, std::memory_order_relaxed);
        }
        names_ = names;
        names_next_ = static_cast<std::byte*>(memory) + sizeof(NodeBlock);
        names_end_ = static_cast<std::byte*>(memory) + size;
        start = AlignUp(names_next_, alignof(StringHead));
    }
    names_next_ = start + bytes;
    return PlaceString(
        start, static_cast<std::size_t>(start - reinterpret_cast<std::byte*>(names_)), text);
}

void NodeBlockFiller::Seal() {
    if (block_ == nullptr) {
        return;
    }
    sealed_.emplace_back(block_, made_);
    block_ = nullptr;
}

void NodeBlockFiller::SealAll() {
    // The current block is counted in where it is, not set aside: the destructor calls this,
    // and may not take memory.
    // Every block holds the last block of names, which holds those before it: a node may hold
    // a name made after its block was set aside.
    if (names_ != nullptr) {
        names_->live.fetch_add(sealed_.size() + (block_ != nullptr ? 1 : 0),
                               std::memory_order_relaxed);
    }
    for (const auto& [block, made] : sealed_) {
        CountIn(block, made);
    }
    sealed_.clear();
    if (block_ != nullptr) {
        CountIn(std::exchange(block_, nullptr), made_);
    }
    if (names_ != nullptr) {
        NodeBlock* names = std::exchange(names_, nullptr);
        if (names->live.fetch_sub(kFilling, std::memory_order_acq_rel) == kFilling) {
            FreeBlock(names);
        }
    }
}

void NodeBlockFiller::CountIn(NodeBlock* block, std::size_t made) {
    block->names = names_;
    // Unsigned arithmetic wraps: the count becomes the nodes made less those already released.
    const std::size_t change = made - kFilling;
    if (block->live.fetch_add(change, std::memory_order_acq_rel) + change == 0) {
        FreeBlock(block);
    }
}

}  // namespace lithonote::xml_detail
