#include <new>

#include "platform/aligned_blocks.h"

namespace lithonote::platform {

// The C library carves an aligned block out of its heap and gives the rest back to it; twice the
// block stays below the size it would map on its own instead.
void* AllocateAlignedBlock() {
    return ::operator new (kAlignedBlockBytes, std::align_val_t{kAlignedBlockBytes});
}

void FreeAlignedBlock(void* block) noexcept {
    ::operator delete (block, std::align_val_t{kAlignedBlockBytes});
}

}  // namespace lithonote::platform
