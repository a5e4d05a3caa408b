// Wall-clock services the handshake needs.
#pragma once
#include <cstdint>

namespace lithonote::platform {

// Blocks the calling thread for at least the given number of milliseconds.
void Sleep(std::uint32_t milliseconds);

// Milliseconds since an arbitrary start, wrapping at 2^32 like the system tick counter.
std::uint32_t GetTickCount();

}  // namespace lithonote::platform
