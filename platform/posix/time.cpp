/*
 * Sleep and a millisecond tick count, both built on std::chrono.
 */
#include "platform/time.h"

#include <chrono>
#include <thread>

namespace lithonote::platform {

void Sleep(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::uint32_t GetTickCount() {
    const auto since_boot = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since_boot).count();
    // Milliseconds from steady_clock's epoch, cut to 32 bits, so the count wraps around.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

}  // namespace lithonote::platform
