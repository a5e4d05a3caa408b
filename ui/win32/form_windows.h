// What the forms' windows tell the programs that drive or watch them from outside the module
// that shows them (a host's script player, screenshots): the window classes and one registered
// message that answers by the names the forms and controls have in the models.
#pragma once
#include <windows.h>

#include <algorithm>
#include <string>

namespace lithonote::ui::win32 {

// A form's top-level window, the window of a panel inside it, and a string grid's.
inline constexpr wchar_t kFormClass[] = L"LithonoteForm";
inline constexpr wchar_t kPanelClass[] = L"LithonotePanel";
inline constexpr wchar_t kGridClass[] = L"LithonoteGrid";

// Sent to a form window. With kQueryControl, lParam is the control's name (a null-terminated
// wide string) and the answer its window, or 0. With kQueryFormName, lParam is a buffer of
// kNameCapacity wide characters that receives the form's name; the answer is its length.
inline constexpr wchar_t kQueryMessageName[] = L"Lithonote.FormQuery";
inline constexpr WPARAM kQueryControl = 0;
inline constexpr WPARAM kQueryFormName = 1;
inline constexpr int kNameCapacity = 128;

inline UINT QueryMessage() {
    static const UINT message = ::RegisterWindowMessageW(kQueryMessageName);
    return message;
}

// Sent to a grid's window with the column as wParam and the row as lParam: the grid scrolls
// the cell into sight, as a person does before clicking it, and answers the centre of the
// cell in its client area (x in the low word, y in the high word), or -1 for no such cell.
inline constexpr wchar_t kGridCellMessageName[] = L"Lithonote.GridCell";

inline UINT GridCellMessage() {
    static const UINT message = ::RegisterWindowMessageW(kGridCellMessageName);
    return message;
}

// A window's text as UTF-16 units.
inline std::u16string WindowText(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    std::u16string text(static_cast<std::size_t>(std::max(length, 0)) + 1, u'\0');
    const int copied = ::GetWindowTextW(window, reinterpret_cast<LPWSTR>(text.data()), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

}  // namespace lithonote::ui::win32
