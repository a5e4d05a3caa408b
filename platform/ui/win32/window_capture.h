// Screenshots of real windows: what a window shows, frame and caption included, read from its
// own device context and written as PNG by the system's image codecs.
#pragma once
#include <string>

namespace lithonote::ui::win32 {

// False when the window or the file cannot be had.
bool SaveWindowPng(void* window, const std::u16string& path);

}  // namespace lithonote::ui::win32
