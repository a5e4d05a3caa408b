// The system's common dialogs for the forms' file dialogs.
#pragma once
#include <windows.h>

#include "ui/model/dialogs.h"

namespace lithonote::ui::win32 {

// Runs the open or save dialog owned by the window; the chosen path goes into the dialog's
// FileName. False when cancelled.
bool ChooseFile(HWND owner, TFileDialog& dialog);

}  // namespace lithonote::ui::win32
