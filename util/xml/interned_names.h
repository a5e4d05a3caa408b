// Interning of element names for the module: every parse looks a name up by the bytes that spell
// it, so that boring files, which share their names, have a name decoded and stored once for all
// the files read, not once a file. The characters stay as long as the module is loaded; the table
// takes names up to a fixed number and size, after which parses make their names as before.
#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

#include "util/xml/short_bytes.h"

namespace lithonote::xml_detail {

class InternedNames {
  public:
    // Names of at most this many bytes are kept.
    static constexpr std::size_t kMaxNameBytes = 128;

    // At most `max_names` names (below half of the slots) in at most `max_bytes` of memory.
    InternedNames(std::size_t max_names, std::size_t max_bytes);
    InternedNames(const InternedNames&) = delete;
    InternedNames& operator=(const InternedNames&) = delete;
    // Lets the names go: each chunk of them when no copy holds one any more. Nodes hold them
    // without counting: none may be left.
    ~InternedNames();

    // A name kept for one spelling, and the name that a parse read after it last: records
    // repeat, so that the name after a name is most often the one that came after it before.
    class Entry {
      public:
        const char16_t* Units() const { return units_; }
        // Whether `bytes` in units of `unit` bytes spell it.
        bool Spells(std::basic_string_view<unsigned char> bytes, unsigned unit) const {
            return size_ == bytes.size() && unit_ == unit &&
                   SameBytes(Bytes(), bytes.data(), bytes.size());
        }
        const Entry* Next() const { return next_.load(std::memory_order_acquire); }
        void Follow(const Entry* next) const {
            if (Next() != next) {
                next_.store(next, std::memory_order_release);
            }
        }

      private:
        friend class InternedNames;
        Entry(std::uint32_t hash, std::size_t size, unsigned unit, const char16_t* units)
            : hash_(hash),
              size_(static_cast<std::uint16_t>(size)),
              unit_(static_cast<std::uint16_t>(unit)),
              units_(units) {}
        const unsigned char* Bytes() const {
            return reinterpret_cast<const unsigned char*>(this + 1);
        }

        std::uint32_t hash_;
        std::uint16_t size_;
        std::uint16_t unit_;
        const char16_t* units_;
        mutable std::atomic<const Entry*> next_{nullptr};
    };

    // The name spelt by `bytes` in UTF-8 (`unit` 1) or UTF-16 (`unit` 2), or null. Any thread,
    // without waiting.
    const Entry* FindEntry(std::basic_string_view<unsigned char> bytes, std::uint32_t hash,
                           unsigned unit) const {
        std::size_t free_slot = 0;
        return Probe(bytes, hash, unit, free_slot);
    }
    // The name, `units`, kept for that spelling: the one kept before when another thread came
    // first; null when the name is too long or the table full.
    const Entry* AddEntry(std::basic_string_view<unsigned char> bytes, std::uint32_t hash,
                          unsigned unit, std::u16string_view units);
    // The characters of those names, or null.
    const char16_t* Find(std::basic_string_view<unsigned char> bytes, std::uint32_t hash,
                         unsigned unit) const {
        const Entry* entry = FindEntry(bytes, hash, unit);
        return entry != nullptr ? entry->Units() : nullptr;
    }
    const char16_t* Add(std::basic_string_view<unsigned char> bytes, std::uint32_t hash,
                        unsigned unit, std::u16string_view units) {
        const Entry* entry = AddEntry(bytes, hash, unit, units);
        return entry != nullptr ? entry->Units() : nullptr;
    }

    std::size_t Size() const { return size_.load(std::memory_order_relaxed); }
    bool Full() const { return Size() >= max_names_; }

  private:
    static constexpr std::size_t kSlots = 4096;
    static constexpr std::size_t kChunkBytes = 16384;

    // The entry, or null and the free slot where it would go.
    const Entry* Probe(std::basic_string_view<unsigned char> bytes, std::uint32_t hash,
                       unsigned unit, std::size_t& free_slot) const;
    std::byte* Room(std::size_t bytes, std::size_t alignment);

    std::size_t max_names_;
    std::size_t max_bytes_;
    std::array<std::atomic<const Entry*>, kSlots> slots_{};
    std::atomic<std::size_t> size_{0};
    std::mutex adding_;
    std::vector<void*> chunks_;
    std::byte* next_ = nullptr;  // the free room of the last chunk
    std::byte* end_ = nullptr;
    std::size_t taken_bytes_ = 0;
};

// The interned names of the module (the process, for a program): some two thousand names in at
// most 256 KiB.
InternedNames& ProcessInternedNames();

}  // namespace lithonote::xml_detail
