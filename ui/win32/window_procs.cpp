/*
 * Window procedures for a form's own window, for panels and grids, and for every control window,
 * which is subclassed with ControlProc. FormProc stores the TFormWindows given at creation in the
 * window's user data and finds it again through FormOf. Control and grid windows find their
 * TControlWindow entry through ControlOf. Input from the form and from every control goes to
 * TranslateInput, and a true result skips the default handling. Panels and grids pass their
 * children's WM_COMMAND and WM_NOTIFY up to the top-level form, so FormProc's Command sees them.
 */
#include "ui/win32/window_procs.h"

#include <algorithm>
#include <string>

#include "ui/model/form.h"
#include "ui/model/string_grid.h"
#include "ui/win32/control_windows.h"
#include "ui/win32/form_windows.h"
#include "ui/win32/grid_window.h"
#include "ui/win32/menus.h"
#include "ui/win32/message_translator.h"
#include "ui/win32/window_sync.h"

namespace lithonote::ui::win32 {

LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // With no entry, the window gets default handling only.
    TControlWindow* entry = ControlOf(window);
    if (entry == nullptr) {
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
    // Read before TranslateInput, whose handling can end with the form destroyed and this entry
    // freed.
    const WNDPROC native = entry->native;
    if (message == WM_GETDLGCODE) {
        // A host's IsDialogMessage must hand every key to the form.
        return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
    }
    // Puts back the class's procedure and clears the user data before the final message, so no
    // later message reaches this procedure with a freed entry.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(native));
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return ::CallWindowProcW(native, window, message, wparam, lparam);
    }
    TFormWindows& windows = *entry->owner;
    // Once the form is forgotten, input is no longer translated and only the class's own procedure
    // sees it.
    if (!windows.forgotten && TranslateInput(windows, entry, window, message, wparam, lparam)) {
        return 0;
    }
    return ::CallWindowProcW(native, window, message, wparam, lparam);
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
            // The controls inside a panel notify the form.
            return ::SendMessageW(::GetAncestor(window, GA_ROOT), message, wparam, lparam);
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = ::BeginPaint(window, &paint);
            RECT client{};
            ::GetClientRect(window, &client);
            ::DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
            const std::u16string caption = WindowText(window);
            if (!caption.empty()) {
                ::SetBkMode(dc, TRANSPARENT);
                // Draws with the font the panel got through WM_SETFONT, and puts the old font back
                // before EndPaint.
                HGDIOBJ old = ::SelectObject(
                    dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(window, WM_GETFONT, 0, 0)));
                ::DrawTextW(dc, Wide(caption), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
                ::SelectObject(dc, old);
            }
            ::EndPaint(window, &paint);
            return 0;
        }
        default:
            return ::DefWindowProcW(window, message, wparam, lparam);
    }
}

LRESULT CALLBACK GridProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    TControlWindow* entry = ControlOf(window);
    // A forgotten form's grid touches no model; messages get default handling.
    if (entry == nullptr || entry->owner->forgotten) {
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
    // Only the grid class uses this procedure, and Make gives that class only to TStringGrid
    // models.
    auto& grid = static_cast<TStringGrid&>(*entry->control);
    TFormWindows& windows = *entry->owner;
    // Takes a column in wparam and a row in lparam, and answers with the cell's centre in client
    // coordinates, or -1 when either is out of range. For example, col 3 in a 3-column grid gives
    // -1.
    if (message == GridCellMessage()) {
        const auto col = static_cast<std::int32_t>(wparam);
        const auto row = static_cast<std::int32_t>(lparam);
        if (col < 0 || row < 0 || col >= grid.ColCount() || row >= grid.RowCount()) {
            return -1;
        }
        // Scrolled into sight as the person would, through the model's own scroll input.
        if (const std::int32_t top = grid.TopRowShowing(row); top != grid.TopRow) {
            windows.sync->Deliver(windows, {.kind = TInputKind::Scroll,
                                            .control = &grid,
                                            .index = top,
                                            .scroll_by = TScrollBy::Position});
        }
        // Measured after the scroll input, so these are the bounds where the cell now shows.
        const TGridRect cell = grid.CellBounds(col, row);
        // x goes in the low word and y in the high word. A cell spanning 40..100 by 20..38 answers
        // (70, 29).
        return MAKELRESULT((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    }
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
            // The editor's drop-down notifies the form.
            return ::SendMessageW(::GetAncestor(window, GA_ROOT), message, wparam, lparam);
        case WM_ERASEBKGND:
            // Claims the background as erased: the class has no brush and WM_PAINT covers every
            // pixel, so erasing would only flicker.
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = ::BeginPaint(window, &paint);
            RECT client{};
            ::GetClientRect(window, &client);
            HWND focus = ::GetFocus();
            // Drawn as focused when the focus is the grid or one of its child editor windows.
            PaintGrid(dc, client, grid, focus == window || ::IsChild(window, focus));
            ::EndPaint(window, &paint);
            return 0;
        }
        case WM_PRINTCLIENT: {
            RECT client{};
            ::GetClientRect(window, &client);
            // A print request draws into the DC it was handed, never as focused.
            PaintGrid(reinterpret_cast<HDC>(wparam), client, grid, false);
            return 0;
        }
        case WM_SIZE:
            ShowGridScrollBar(window, grid);
            return 0;
        default:
            break;
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

namespace {

// The script players' questions to a form from outside its module: the window of a named
// control, or the form's name.
LRESULT AnswerQuery(TFormWindows& windows, WPARAM wparam, LPARAM lparam) {
    // lparam points to a null-terminated name. The answer is that control's window, or null when
    // the name is missing or unknown.
    if (wparam == kQueryControl) {
        const auto* name = reinterpret_cast<const char16_t*>(lparam);
        TControl* control = name != nullptr ? windows.form->FindControl(name) : nullptr;
        return reinterpret_cast<LRESULT>(control != nullptr ? windows.WindowOf(control) : nullptr);
    }
    if (wparam == kQueryFormName) {
        auto* buffer = reinterpret_cast<char16_t*>(lparam);
        const std::u16string& name = windows.form->Name;
        // lparam is the caller's buffer of kNameCapacity units. The name is cut to capacity minus
        // one and terminated, and the answer is the count copied. With a capacity of 64, a 70-unit
        // name copies 63.
        const std::size_t length = std::min<std::size_t>(name.size(), kNameCapacity - 1);
        std::copy_n(name.begin(), length, buffer);
        buffer[length] = u'\0';
        return static_cast<LRESULT>(length);
    }
    return 0;
}

// A main menu item chosen, or a drop-down list's choice made or given up.
void Command(TFormWindows& windows, WPARAM wparam, LPARAM lparam) {
    // With no sending window, the low word is taken as a main menu id. Ids with no item are
    // ignored.
    if (lparam == 0) {
        if (TMenuItem* item = MainMenuItem(windows, LOWORD(wparam))) {
            windows.sync->Deliver(windows, {.kind = TInputKind::MenuItem, .item = item});
        }
        return;
    }
    TControlWindow* entry = ControlOf(reinterpret_cast<HWND>(lparam));
    // Notifications from windows of another form, or from windows with no entry, are dropped.
    if (entry == nullptr || entry->owner != &windows) {
        return;
    }
    const UINT code = HIWORD(wparam);
    // CB_GETCURSEL answers -1 when nothing is selected, and that index is delivered as it is.
    if (code == CBN_SELENDOK) {
        const auto index =
            static_cast<std::int32_t>(::SendMessageW(entry->window, CB_GETCURSEL, 0, 0));
        windows.sync->Deliver(
            windows, {.kind = TInputKind::Choose, .control = entry->control, .index = index});
    } else if (code == CBN_SELENDCANCEL || code == CBN_CLOSEUP) {
        // A list closed without a choice is brought back to what the model holds, undoing any
        // selection it showed.
        windows.sync->Refresh(windows);
    }
    // Buttons were pressed through the mouse and keys that reached the form already.
}

}  // namespace

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // WM_NCCREATE arrives before CreateWindowExW returns. lpCreateParams is the TFormWindows
    // passed by TWindowSync::Create, so windows->window is set before any later message.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        auto* windows = static_cast<TFormWindows*>(create->lpCreateParams);
        windows->window = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(windows));
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
    TFormWindows* windows = FormOf(window);
    // Messages before creation, and every message once the form is forgotten, get default
    // handling.
    if (windows == nullptr || windows->forgotten) {
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
    // The query message id is only known at run time, so it cannot be a case label.
    if (message == QueryMessage()) {
        return AnswerQuery(*windows, wparam, lparam);
    }
    switch (message) {
        case WM_CLOSE:
            // Returning 0 keeps DefWindowProcW from destroying the window; the model decides
            // through the CloseBox input.
            windows->sync->Deliver(*windows, {.kind = TInputKind::CloseBox});
            return 0;
        case WM_COMMAND:
            Command(*windows, wparam, lparam);
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wparam) != WA_INACTIVE) {
                windows->sync->FocusActive(*windows);
            }
            return 0;
        case WM_SETFOCUS:
            windows->sync->FocusActive(*windows);
            return 0;
        case WM_SIZE:
            // Only sizeable tool windows feed their size back to the model. Dragging to 400×300
            // sets ClientWidth 400 and ClientHeight 300, realigns, and Refresh moves the windows
            // whose bounds changed.
            if (wparam != SIZE_MINIMIZED &&
                windows->form->Border == TFormBorder::SizeableToolWindow) {
                windows->form->ClientWidth = LOWORD(lparam);
                windows->form->ClientHeight = HIWORD(lparam);
                windows->form->Realign();
                windows->sync->Refresh(*windows);
            }
            return 0;
        case WM_GETDLGCODE:
            // Claims every key, so a host's IsDialogMessage leaves keys to the form.
            return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
        default:
            break;
    }
    // Every other message goes to the translator with a null entry, meaning the form itself.
    if (TranslateInput(*windows, nullptr, window, message, wparam, lparam)) {
        return 0;
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace lithonote::ui::win32
