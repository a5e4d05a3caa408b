// The memory of nodes' children arrays. While a parse fills node blocks on a thread, the arrays
// it makes go into those blocks beside the nodes instead of a heap block each; any other array
// is a heap block. A word before the elements names the block, or is null for the heap, so that
// whoever frees an array (a host, another thread, long after the parse) gives it back its way.
#pragma once
#include <cstddef>

namespace lithonote::xml_detail {

// What gives children arrays their memory on a thread while a parse fills blocks there.
class ChildArraySource {
  public:
    // Memory for `bytes` after a word that names its block, or null to take a heap block.
    virtual void* ChildArray(std::size_t bytes) = 0;

  protected:
    ChildArraySource() = default;
    ChildArraySource(const ChildArraySource&) = default;
    ChildArraySource& operator=(const ChildArraySource&) = default;
    ~ChildArraySource() = default;
};

// Makes `source` (null: none) the thread's source of children arrays; returns the one before.
ChildArraySource* SetChildArraySource(ChildArraySource* source) noexcept;

void* AllocateChildArray(std::size_t bytes);
void FreeChildArray(void* memory, std::size_t bytes) noexcept;

// The allocator of `TDwXmlNode::Children`: stateless, so the array keeps its three words.
template <typename T>
struct ChildArrayAllocator {
    // The elements follow a word, in a block or a heap block, and are aligned as it is.
    static_assert(alignof(T) <= alignof(void*));
    using value_type = T;

    ChildArrayAllocator() = default;
    template <typename U>
    ChildArrayAllocator(const ChildArrayAllocator<U>&) noexcept {}  // NOLINT: allocators convert

    T* allocate(std::size_t count) {
        return static_cast<T*>(AllocateChildArray(count * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t count) noexcept {
        FreeChildArray(memory, count * sizeof(T));
    }

    template <typename U>
    bool operator==(const ChildArrayAllocator<U>&) const noexcept {
        return true;
    }
    // Hosts may build as C++17, which does not derive it.
    template <typename U>
    bool operator!=(const ChildArrayAllocator<U>&) const noexcept {
        return false;
    }
};

}  // namespace lithonote::xml_detail
