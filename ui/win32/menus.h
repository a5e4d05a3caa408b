// The forms' menus as Windows menus: the main menu, rebuilt only when what it shows changed,
// and a control's popup menu, tracked where the person asked for it.
#pragma once
#include <windows.h>

#include "ui/win32/control_windows.h"

namespace lithonote::ui::win32 {

// The main menu of the form, its commands numbered into the windows' list; null for none.
HMENU MakeMainMenu(TFormWindows& windows);
// Rebuilds the form window's main menu when what the model shows differs from it.
void SyncMainMenu(TFormWindows& windows);
// The main menu's item of a WM_COMMAND identifier, or null.
TMenuItem* MainMenuItem(const TFormWindows& windows, UINT id);
// Shows the control's popup menu at the point of its window's client area and answers the item
// chosen, or null when none was.
TMenuItem* ChoosePopupItem(TFormWindows& windows, const TControl& control, HWND window,
                           POINT client);

}  // namespace lithonote::ui::win32
