// The window procedures of the forms' windows: the form's own, a panel's, a grid's, and the
// one every control's window is subclassed with. Input goes to the translator; the rest is
// painting and the queries of the programs that drive the windows from outside.
#pragma once
#include <windows.h>

namespace lithonote::ui::win32 {

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK GridProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace lithonote::ui::win32
