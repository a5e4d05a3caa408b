// Turns the window messages of the person's input into the forms' input events, and nothing
// more: keys, characters, compositions, the mouse, the wheel and the scroll bars, context menus.
// What the input does is the models' to decide, and so is the mouse capture a drag keeps and the
// pointer's shape over a control.
#pragma once
#include <windows.h>

#include "ui/win32/control_windows.h"

namespace lithonote::ui::win32 {

// Input on a control's window (or the form's own, for entry null) goes to the form; true when
// it was taken, so the window's own handling must not run.
bool TranslateInput(TFormWindows& windows, TControlWindow* entry, HWND window, UINT message,
                    WPARAM wparam, LPARAM lparam);

}  // namespace lithonote::ui::win32
