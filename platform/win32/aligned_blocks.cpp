#include <windows.h>

#include <new>

#include "platform/aligned_blocks.h"

namespace lithonote::platform {

// VirtualAlloc places every allocation at a multiple of its 64 KiB granularity.
void* AllocateAlignedBlock() {
    void* block =
        ::VirtualAlloc(nullptr, kAlignedBlockBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void FreeAlignedBlock(void* block) noexcept {
    if (block != nullptr) {
        ::VirtualFree(block, 0, MEM_RELEASE);
    }
}

}  // namespace lithonote::platform
