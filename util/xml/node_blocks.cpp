#include "util/xml/node_blocks.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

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
namespace {

// A block when nothing more is known, and the largest one made: a small part of a large tree,
// and few enough heap blocks.
constexpr std::size_t kBlockBytes = std::size_t{1} << 15;

// Added to a block's count while it is being filled, so that no release meanwhile frees it.
constexpr std::size_t kFilling = (std::numeric_limits<std::size_t>::max() >> 1) + 1;

thread_local NodeBlockFiller* current_filler = nullptr;

// Under the address sanitizer, memory not handed out or already given back is poisoned, so that
// a node used after its release is caught even while its block lives on.
void Poison([[maybe_unused]] void* memory, [[maybe_unused]] std::size_t bytes) {
#ifdef LITHONOTE_ADDRESS_SANITIZER
    ASAN_POISON_MEMORY_REGION(memory, bytes);
#endif
}

void Unpoison([[maybe_unused]] void* memory, [[maybe_unused]] std::size_t bytes) {
#ifdef LITHONOTE_ADDRESS_SANITIZER
    ASAN_UNPOISON_MEMORY_REGION(memory, bytes);
#endif
}

std::byte* AlignUp(std::byte* pointer, std::size_t alignment) {
    const auto address = reinterpret_cast<std::uintptr_t>(pointer);
    const std::uintptr_t aligned = (address + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
    return pointer + (aligned - address);
}

}  // namespace

struct NodeBlock {
    // The nodes made in the block and not yet released, plus kFilling while it is filled.
    std::atomic<std::size_t> live{kFilling};
};

namespace {

void FreeBlock(NodeBlock* block) {
    block->~NodeBlock();
    ::operator delete(block);
}

// Each piece of memory handed out follows a word that names its block.
constexpr std::size_t kOwnerBytes = sizeof(NodeBlock*);

}  // namespace

NodeBlockFiller::NodeBlockFiller() : previous_(current_filler) {
    current_filler = this;
}

NodeBlockFiller::~NodeBlockFiller() {
    Seal();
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

void* NodeBlockFiller::Allocate(std::size_t bytes, std::size_t alignment) {
    alignment = std::max(alignment, alignof(NodeBlock*));
    if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__ ||
        sizeof(NodeBlock) + alignment + kOwnerBytes + bytes > kBlockBytes) {
        throw std::bad_alloc();  // never for a node
    }
    std::byte* start = block_ != nullptr ? AlignUp(next_ + kOwnerBytes, alignment) : nullptr;
    if (block_ == nullptr || bytes > static_cast<std::size_t>(end_ - start)) {
        // Room for the nodes still expected, at most a whole block; a whole one when nothing
        // is expected.
        const std::size_t each = (kOwnerBytes + bytes + alignment - 1) / alignment * alignment;
        const std::size_t size =
            expected_ > 0 && expected_ < kBlockBytes / each
                ? std::min(kBlockBytes, sizeof(NodeBlock) + alignment + expected_ * each)
                : kBlockBytes;
        void* memory = ::operator new(size);
        Seal();
        block_ = new (memory) NodeBlock;
        next_ = static_cast<std::byte*>(memory) + sizeof(NodeBlock);
        end_ = static_cast<std::byte*>(memory) + size;
        made_ = 0;
        Poison(next_, static_cast<std::size_t>(end_ - next_));
        start = AlignUp(next_ + kOwnerBytes, alignment);
    }
    next_ = start + bytes;
    ++made_;
    if (expected_ > 0) {
        --expected_;
    }
    Unpoison(start - kOwnerBytes, kOwnerBytes + bytes);
    std::memcpy(start - kOwnerBytes, &block_, kOwnerBytes);
    return start;
}

void NodeBlockFiller::Seal() {
    if (block_ == nullptr) {
        return;
    }
    NodeBlock* block = block_;
    block_ = nullptr;
    // Unsigned arithmetic wraps: the count becomes the nodes made less those already released.
    const std::size_t change = made_ - kFilling;
    if (block->live.fetch_add(change, std::memory_order_acq_rel) + change == 0) {
        FreeBlock(block);
    }
}

void ReleaseBlockMemory(void* memory, std::size_t bytes) noexcept {
    Poison(memory, bytes);
    NodeBlock* block = nullptr;
    std::memcpy(&block, static_cast<std::byte*>(memory) - kOwnerBytes, kOwnerBytes);
    if (block->live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        FreeBlock(block);
    }
}

}  // namespace lithonote::xml_detail
