/*
 * Thin wrappers over Win32 Sleep and the millisecond tick count, which wraps after about 49.7
 * days.
 */
#include "platform/time.h"

#include <windows.h>

namespace lithonote::platform {

void Sleep(std::uint32_t milliseconds) {
    ::Sleep(milliseconds);
}

std::uint32_t GetTickCount() {
    return static_cast<std::uint32_t>(::GetTickCount());
}

}  // namespace lithonote::platform
