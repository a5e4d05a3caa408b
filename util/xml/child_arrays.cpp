/*
 * Hands out children-array memory from the thread's current source when it has one and room, and
 * otherwise from the heap with a null owner word in front; freeing reads that word back to pick
 * the way the memory returns.
 */
#include "util/xml/child_arrays.h"

#include <limits>
#include <new>

#include "util/xml/node_block.h"

namespace lithonote::xml_detail {
namespace {

thread_local ChildArraySource* current_source = nullptr;

}  // namespace

ChildArraySource* SetChildArraySource(ChildArraySource* source) noexcept {
    ChildArraySource* before = current_source;
    current_source = source;
    return before;
}

void* AllocateChildArray(std::size_t bytes) {
    if (current_source != nullptr) {
        if (void* memory = current_source->ChildArray(bytes)) {
            return memory;
        }
    }
    // Adding the owner word must not wrap size_t; an oversized request throws, as a failed new
    // does.
    if (bytes > std::numeric_limits<std::size_t>::max() - kOwnerBytes) {
        throw std::bad_alloc();
    }
    std::byte* elements =
        static_cast<std::byte*>(::operator new(kOwnerBytes + bytes)) + kOwnerBytes;
    SetOwner(elements, nullptr);
    return elements;
}

void FreeChildArray(void* memory, std::size_t bytes) noexcept {
    if (OwnerOf(memory) == nullptr) {
        ::operator delete(static_cast<std::byte*>(memory) - kOwnerBytes);
        return;
    }
    ReleaseBlockMemory(memory, bytes);
}

}  // namespace lithonote::xml_detail
