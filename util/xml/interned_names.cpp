#include "util/xml/interned_names.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "util/xml/node_block.h"
#include "util/xml/short_bytes.h"

namespace lithonote::xml_detail {

InternedNames::InternedNames(std::size_t max_names, std::size_t max_bytes)
    : max_names_(std::min(max_names, kSlots / 2)), max_bytes_(max_bytes) {}

InternedNames::~InternedNames() {
    // A chunk goes now, or when the last copy of one of its names does.
    for (void* chunk : chunks_) {
        auto* block = static_cast<NodeBlock*>(chunk);
        if (block->live.fetch_sub(kFilling, std::memory_order_acq_rel) == kFilling) {
            FreeBlock(block);
        }
    }
}

const InternedNames::Entry* InternedNames::Probe(std::basic_string_view<unsigned char> bytes,
                                                 std::uint32_t hash, unsigned unit,
                                                 std::size_t& free_slot) const {
    // Never more than half full: a name not there is known in a few probes.
    for (std::size_t at = hash & (kSlots - 1);; at = (at + 1) & (kSlots - 1)) {
        const Entry* entry = slots_[at].load(std::memory_order_acquire);
        if (entry == nullptr) {
            free_slot = at;
            return nullptr;
        }
        if (entry->hash_ == hash && entry->Spells(bytes, unit)) {
            return entry;
        }
    }
}

std::byte* InternedNames::Room(std::size_t bytes, std::size_t alignment) {
    const auto aligned = [alignment](std::byte* at) {
        const auto address = reinterpret_cast<std::uintptr_t>(at);
        return at + ((alignment - address % alignment) % alignment);
    };
    if (next_ == nullptr || static_cast<std::size_t>(end_ - aligned(next_)) < bytes) {
        if (taken_bytes_ + kChunkBytes > max_bytes_) {
            return nullptr;
        }
        // The chunk's count of holders starts far from zero, given back when the table goes:
        // copies of its names count up and down, and the nodes that hold them without counting
        // go before the table does.
        chunks_.reserve(chunks_.size() + 1);
        void* memory = ::operator new(kChunkBytes);
        new (memory) NodeBlock;
        chunks_.push_back(memory);
        taken_bytes_ += kChunkBytes;
        next_ = static_cast<std::byte*>(memory) + sizeof(NodeBlock);
        end_ = static_cast<std::byte*>(memory) + kChunkBytes;
    }
    std::byte* start = aligned(next_);
    next_ = start + bytes;
    return start;
}

const InternedNames::Entry* InternedNames::AddEntry(std::basic_string_view<unsigned char> bytes,
                                                    std::uint32_t hash, unsigned unit,
                                                    std::u16string_view units) {
    if (bytes.empty() || bytes.size() > kMaxNameBytes || units.empty() ||
        units.size() > kMaxNameBytes) {
        return nullptr;
    }
    const std::lock_guard<std::mutex> lock(adding_);
    std::size_t free_slot = 0;
    if (const Entry* entry = Probe(bytes, hash, unit, free_slot)) {
        return entry;
    }
    if (Full()) {
        return nullptr;
    }
    std::byte* entry_at = Room(sizeof(Entry) + bytes.size(), alignof(Entry));
    std::byte* string_at =
        entry_at != nullptr
            ? Room(sizeof(StringHead) + units.size() * sizeof(char16_t), alignof(StringHead))
            : nullptr;
    if (string_at == nullptr) {
        return nullptr;  // the room an entry took without its string stays unused
    }
    // The string's block is the chunk it went into: the last one.
    const std::byte* chunk = end_ - kChunkBytes;
    const char16_t* characters =
        PlaceString(string_at, static_cast<std::size_t>(string_at - chunk), units);
    auto* entry = new (entry_at) Entry(hash, bytes.size(), unit, characters);
    std::memcpy(entry_at + sizeof(Entry), bytes.data(), bytes.size());
    slots_[free_slot].store(entry, std::memory_order_release);
    size_.fetch_add(1, std::memory_order_relaxed);
    return entry;
}

InternedNames& ProcessInternedNames() {
    // Destroyed with the module's statics, when it is unloaded or the process ends: no node
    // made here may outlive the module (its virtual table is the module's), and copies of the
    // names keep their chunks.
    static InternedNames names(2000, 256 * 1024);
    return names;
}

}  // namespace lithonote::xml_detail
