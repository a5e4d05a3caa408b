// A cache of freed blocks: whole node blocks freed by one tree wait for the next parse, a few of
// them, in slots any thread empties and fills without a lock. Reading file after file then takes
// its largest blocks from here instead of the heap, which would search its bins, gather small
// free chunks and give pages back to the system only to fault them in again.
#include <array>
#include <atomic>
#include <new>

#include "util/xml/node_block.h"

namespace lithonote::xml_detail {
namespace {

// Enough for the trees of most files; any thread takes and gives without waiting.
constexpr std::size_t kSpares = 8;

struct SpareBlocks {
    std::array<std::atomic<void*>, kSpares> memory{};
    std::atomic<bool> closed{false};  // the module's statics are gone: keep nothing more
};

// Constant-initialized, so that no block freed while other statics are made or destroyed
// finds it unmade; the guard below frees the spares when the module's statics go.
constinit SpareBlocks spares;

struct SparesGuard {
    ~SparesGuard() {
        spares.closed.store(true, std::memory_order_release);
        for (std::atomic<void*>& slot : spares.memory) {
            ::operator delete(slot.exchange(nullptr, std::memory_order_acquire));
        }
    }
} spares_guard;

}  // namespace

void* NewBlockMemory(std::size_t bytes) {
    if (bytes == kWholeBlockBytes) {
        for (std::atomic<void*>& slot : spares.memory) {
            if (slot.load(std::memory_order_relaxed) != nullptr) {
                if (void* memory = slot.exchange(nullptr, std::memory_order_acquire)) {
                    return memory;
                }
            }
        }
    }
    return ::operator new(bytes);
}

void DeleteBlockMemory(NodeBlock* block) noexcept {
    const bool whole = block->whole;
    block->~NodeBlock();
    if (whole && !spares.closed.load(std::memory_order_acquire)) {
        for (std::atomic<void*>& slot : spares.memory) {
            void* empty = nullptr;
            if (slot.load(std::memory_order_relaxed) == nullptr &&
                slot.compare_exchange_strong(empty, block, std::memory_order_release,
                                             std::memory_order_relaxed)) {
                return;
            }
        }
    }
    ::operator delete(block);
}

}  // namespace lithonote::xml_detail
