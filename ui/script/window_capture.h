// Screenshots of real windows: what a window shows, frame and caption included, read from its
// own device context and written as PNG by the system's image codecs.
#pragma once
#include <string>
#include <vector>

namespace lithonote::ui::win32 {

// False when the window or the file cannot be had.
bool SaveWindowPng(void* window, const std::u16string& path);

// Several windows in one picture, each read from its own device context and placed where it
// is on the screen, the later over the earlier: a form with its open context menu.
bool SaveWindowsPng(const std::vector<void*>& windows, const std::u16string& path);

}  // namespace lithonote::ui::win32
