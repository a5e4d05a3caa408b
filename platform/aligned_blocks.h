// Memory blocks that start at a multiple of their own size, so that whatever lies inside one
// finds its block from its address alone. The size is the one the system hands out without
// waste: 32 KiB from the C library's heap on POSIX, the 64 KiB allocation granularity of
// VirtualAlloc on Windows.
#pragma once
#include <cstddef>

namespace lithonote::platform {

#ifdef _WIN32
inline constexpr std::size_t kAlignedBlockBytes = std::size_t{1} << 16;
#else
inline constexpr std::size_t kAlignedBlockBytes = std::size_t{1} << 15;
#endif

// Raises std::bad_alloc when the system has no block to give.
void* AllocateAlignedBlock();
void FreeAlignedBlock(void* block) noexcept;

}  // namespace lithonote::platform
