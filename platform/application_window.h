// The window that owns the add-on's own windows and message boxes: the host's main window
// once the host has bound it with set_window_handle.
#pragma once

namespace lithonote::platform {

void SetApplicationWindow(void* window);
void* ApplicationWindow();

}  // namespace lithonote::platform
