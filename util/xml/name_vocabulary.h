// The element names every parse of a module has met, by the bytes that spell them: boring files
// share one vocabulary, so that a name is decoded and stored once for all the files read, not
// once a file. The characters stay as long as the module is loaded; the vocabulary takes names
// up to a fixed number and size, after which parses make their names as before.
#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

namespace lithonote::xml_detail {

class NameVocabulary {
  public:
    // Names of at most this many bytes are kept.
    static constexpr std::size_t kMaxNameBytes = 128;

    // At most `max_names` names (below half of the slots) in at most `max_bytes` of memory.
    NameVocabulary(std::size_t max_names, std::size_t max_bytes);
    NameVocabulary(const NameVocabulary&) = delete;
    NameVocabulary& operator=(const NameVocabulary&) = delete;
    // Lets the names go: each chunk of them when no copy holds one any more. Nodes hold them
    // without counting: none may be left.
    ~NameVocabulary();

    // The characters of the name spelt by `bytes` in UTF-8 (`unit` 1) or UTF-16 (`unit` 2), or
    // null. Any thread, without waiting.
    const char16_t* Find(std::basic_string_view<unsigned char> bytes, std::uint32_t hash,
                         unsigned unit) const;
    // The characters of the name, `units`, kept for that spelling: those kept before when
    // another thread came first; null when the name is too long or the vocabulary full.
    const char16_t* Add(std::basic_string_view<unsigned char> bytes, std::uint32_t hash,
                        unsigned unit, std::u16string_view units);

    std::size_t Size() const { return size_.load(std::memory_order_relaxed); }
    bool Full() const { return Size() >= max_names_; }

  private:
    struct Entry;
    static constexpr std::size_t kSlots = 4096;
    static constexpr std::size_t kChunkBytes = 16384;

    const Entry* FindEntry(std::basic_string_view<unsigned char> bytes, std::uint32_t hash,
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

// The vocabulary of the module (the process, for a program): some two thousand names in at most
// 256 KiB.
NameVocabulary& ProcessVocabulary();

}  // namespace lithonote::xml_detail
