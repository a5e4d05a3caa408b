#include "ui/win32/message_translator.h"

#include <imm.h>
#include <windowsx.h>

#include <algorithm>
#include <limits>
#include <string>

#include "ui/model/form.h"
#include "ui/win32/menus.h"
#include "ui/win32/window_sync.h"

namespace lithonote::ui::win32 {
namespace {

TShiftState ShiftNow() {
    TShiftState shift = TShiftState::None;
    if (::GetKeyState(VK_SHIFT) < 0) {
        shift = shift | TShiftState::Shift;
    }
    if (::GetKeyState(VK_CONTROL) < 0) {
        shift = shift | TShiftState::Ctrl;
    }
    if (::GetKeyState(VK_MENU) < 0) {
        shift = shift | TShiftState::Alt;
    }
    return shift;
}

// One message on one window, with what the families below ask of it.
struct TMessage {
    TFormWindows& windows;
    TControlWindow* entry;
    HWND window;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;

    TControl* Control() const { return entry != nullptr ? entry->control : nullptr; }
    bool Combo() const {
        return entry != nullptr &&
               (entry->kind == TWindowKind::List || entry->kind == TWindowKind::Combo);
    }
    // A drop-down's list is open: its keys and clicks are the list's own.
    bool Dropped() const {
        if (!Combo()) {
            return false;
        }
        HWND combo = entry->inner_edit ? ::GetParent(window) : window;
        return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
    }
    POINT Point() const { return {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }
    void Deliver(const TInputEvent& event) const { windows.sync->Deliver(windows, event); }
};

bool KeyDown(const TMessage& m) {
    const auto key = static_cast<std::uint16_t>(m.wparam);
    const TShiftState shift = ShiftNow();
    const bool plain = !Has(shift, TShiftState::Ctrl) && !Has(shift, TShiftState::Alt);
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_PROCESSKEY) {
        return m.message == WM_KEYDOWN && key != VK_PROCESSKEY;
    }
    // The open list of a drop-down, and opening it, are the list's own.
    if (m.Dropped() || (m.Combo() && (key == VK_F4 || (Has(shift, TShiftState::Alt) &&
                                                       (key == VK_UP || key == VK_DOWN))))) {
        return false;
    }
    // Letters and digits come as the characters the keyboard makes of them.
    if (plain && ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))) {
        return true;
    }
    m.windows.drop_space = key == VK_SPACE && plain;
    m.Deliver({.kind = TInputKind::KeyDown, .key = static_cast<TKey>(key), .shift = shift});
    // The system keys go on to the system: Alt+F4 closes, F10 and Alt open the menu.
    return m.message == WM_KEYDOWN || m.windows.forgotten;
}

bool Character(const TMessage& m) {
    if (m.Dropped()) {
        return false;
    }
    TFormWindows& windows = m.windows;
    auto unit = static_cast<char16_t>(m.wparam);
    if (unit == u' ' && windows.drop_space) {
        windows.drop_space = false;
        return true;
    }
    if (unit < u' ' || unit == 0x7F) {
        return true;  // control characters of keys already performed
    }
    if (unit >= 0xD800 && unit < 0xDC00) {
        windows.pending_high_surrogate = unit;
        return true;
    }
    std::u16string text;
    if (unit >= 0xDC00 && unit < 0xE000 && windows.pending_high_surrogate != 0) {
        text.push_back(windows.pending_high_surrogate);
    }
    windows.pending_high_surrogate = 0;
    text.push_back(unit);
    m.Deliver({.kind = TInputKind::Text, .text = text});
    return true;
}

bool Composition(const TMessage& m) {
    if ((m.lparam & GCS_RESULTSTR) == 0) {
        return false;
    }
    HIMC context = ::ImmGetContext(m.window);
    const LONG bytes = ::ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
    std::u16string text(static_cast<std::size_t>(std::max<LONG>(bytes, 0)) / 2, u'\0');
    if (bytes > 0) {
        ::ImmGetCompositionStringW(context, GCS_RESULTSTR, text.data(), static_cast<DWORD>(bytes));
    }
    ::ImmReleaseContext(m.window, context);
    if (!text.empty()) {
        m.Deliver({.kind = TInputKind::Text, .text = text});
    }
    return true;
}

// The window keeps the mouse while its model asks for it (a border being dragged).
void FollowCapture(const TMessage& m) {
    TControl* control = m.Control();
    if (!m.windows.forgotten && control != nullptr && control->CapturesMouse()) {
        if (::GetCapture() != m.window) {
            ::SetCapture(m.window);
        }
    } else if (::GetCapture() == m.window) {
        ::ReleaseCapture();
    }
}

bool MouseButton(const TMessage& m) {
    const bool down = m.message != WM_LBUTTONUP && m.message != WM_MBUTTONUP;
    const bool middle = m.message == WM_MBUTTONDOWN || m.message == WM_MBUTTONUP;
    TShiftState shift = TShiftState::None;
    if ((m.wparam & MK_SHIFT) != 0) {
        shift = shift | TShiftState::Shift;
    }
    if ((m.wparam & MK_CONTROL) != 0) {
        shift = shift | TShiftState::Ctrl;
    }
    if (::GetKeyState(VK_MENU) < 0) {
        shift = shift | TShiftState::Alt;
    }
    const POINT point = m.Point();
    m.Deliver({.kind = down ? TInputKind::MouseDown : TInputKind::MouseUp,
               .control = m.Control(),
               .shift = shift,
               .button = middle ? TMouseButton::Middle : TMouseButton::Left,
               .x = point.x,
               .y = point.y});
    FollowCapture(m);
    // A drop-down opens its list as a click does.
    return !m.Combo() || m.windows.forgotten;
}

bool MouseMove(const TMessage& m) {
    // Only a control that listens sees moves: a form refreshed on each would crawl.
    TControl* control = m.Control();
    if (control != nullptr && (control->OnMouseMove || control->CapturesMouse())) {
        const POINT point = m.Point();
        m.Deliver({.kind = TInputKind::MouseMove, .control = control, .x = point.x, .y = point.y});
        FollowCapture(m);
    }
    return false;
}

// The system took the mouse away in the middle of a drag: the drag ends where the pointer is.
bool CaptureLost(const TMessage& m) {
    TControl* control = m.Control();
    if (control != nullptr && control->CapturesMouse() &&
        reinterpret_cast<HWND>(m.lparam) != m.window) {
        POINT at{};
        ::GetCursorPos(&at);
        ::ScreenToClient(m.window, &at);
        m.Deliver({.kind = TInputKind::MouseUp, .control = control, .x = at.x, .y = at.y});
    }
    return false;
}

void ContextMenu(const TMessage& m, POINT client) {
    TControl* control = m.Control();
    m.Deliver({.kind = TInputKind::ContextMenu,
               .control = control,
               .button = TMouseButton::Right,
               .x = client.x,
               .y = client.y});
    if (m.windows.forgotten || control == nullptr) {
        return;
    }
    if (TMenuItem* item = ChoosePopupItem(m.windows, *control, m.entry->window, client)) {
        m.Deliver({.kind = TInputKind::MenuItem, .item = item});
    }
}

bool KeyboardContextMenu(const TMessage& m) {
    // From the keyboard (the point is -1, -1): the menu opens over the control.
    RECT client{};
    ::GetClientRect(m.window, &client);
    POINT at{client.right / 2, client.bottom / 2};
    if (m.lparam != -1) {
        at = m.Point();
        ::ScreenToClient(m.window, &at);
    }
    ContextMenu(m, at);
    return true;
}

// Only a grid's window scrolls through its model; other controls keep their own wheel, and
// a closed drop-down must not change its choice under it.
bool IsGrid(const TMessage& m) {
    return m.entry != nullptr && m.entry->kind == TWindowKind::Grid;
}

bool Wheel(const TMessage& m) {
    if (!IsGrid(m)) {
        return m.Combo() && !m.Dropped();
    }
    // The wheel turned away from the person (a positive delta) scrolls up, or right for the
    // tilt wheel.
    const int delta = GET_WHEEL_DELTA_WPARAM(m.wparam);
    const bool horizontal = m.message == WM_MOUSEHWHEEL;
    const int notches = (horizontal ? delta : -delta) / WHEEL_DELTA;
    if (notches != 0) {
        m.Deliver({.kind = TInputKind::Scroll,
                   .control = m.Control(),
                   .index = notches,
                   .scroll_by = TScrollBy::Wheel,
                   .horizontal = horizontal});
    }
    return true;
}

bool ScrollBar(const TMessage& m) {
    if (!IsGrid(m)) {
        return false;
    }
    const bool horizontal = m.message == WM_HSCROLL;
    TInputEvent event{.kind = TInputKind::Scroll, .control = m.Control(), .horizontal = horizontal};
    switch (LOWORD(m.wparam)) {
        case SB_LINEUP:
        case SB_LINEDOWN:
            event.scroll_by = TScrollBy::Line;
            event.index = LOWORD(m.wparam) == SB_LINEUP ? -1 : 1;
            break;
        case SB_PAGEUP:
        case SB_PAGEDOWN:
            event.scroll_by = TScrollBy::Page;
            event.index = LOWORD(m.wparam) == SB_PAGEUP ? -1 : 1;
            break;
        case SB_TOP:
        case SB_BOTTOM:
            // The model clamps a position to its ends.
            event.scroll_by = TScrollBy::Position;
            event.index = LOWORD(m.wparam) == SB_TOP ? 0 : std::numeric_limits<int>::max();
            break;
        case SB_THUMBPOSITION:
            // The bar's positions are the rows (or columns) themselves.
            event.scroll_by = TScrollBy::Position;
            event.index = HIWORD(m.wparam);
            break;
        case SB_THUMBTRACK: {
            // While the thumb is dragged the full position is in the tracking one.
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            info.fMask = SIF_TRACKPOS;
            ::GetScrollInfo(m.window, horizontal ? SB_HORZ : SB_VERT, &info);
            event.scroll_by = TScrollBy::Position;
            event.index = info.nTrackPos;
            break;
        }
        default:
            return true;
    }
    m.Deliver(event);
    return true;
}

LPCWSTR CursorResource(TMouseCursor cursor) {
    switch (cursor) {
        case TMouseCursor::HandPoint:
            return reinterpret_cast<LPCWSTR>(IDC_HAND);
        case TMouseCursor::SizeWE:
            return reinterpret_cast<LPCWSTR>(IDC_SIZEWE);
        case TMouseCursor::Default:
            break;
    }
    return reinterpret_cast<LPCWSTR>(IDC_ARROW);
}

// The pointer the model names over the point; a control that names none keeps its window's own.
bool SetCursor(const TMessage& m) {
    TControl* control = m.Control();
    if (control == nullptr || LOWORD(m.lparam) != HTCLIENT ||
        reinterpret_cast<HWND>(m.wparam) != m.window) {
        return false;
    }
    POINT at{};
    ::GetCursorPos(&at);
    ::ScreenToClient(m.window, &at);
    const TMouseCursor cursor = control->CursorAt(at.x, at.y);
    if (cursor == TMouseCursor::Default) {
        return false;
    }
    ::SetCursor(::LoadCursorW(nullptr, CursorResource(cursor)));
    return true;
}

}  // namespace

bool TranslateInput(TFormWindows& windows, TControlWindow* entry, HWND window, UINT message,
                    WPARAM wparam, LPARAM lparam) {
    const TMessage m{windows, entry, window, message, wparam, lparam};
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            return KeyDown(m);
        case WM_KEYUP:
        case WM_SYSKEYUP:
            return windows.forgotten;  // the keyboard's context menu key acts on its release
        case WM_CHAR:
            return Character(m);
        case WM_IME_CHAR:
            return true;  // the composition's result has been typed already
        case WM_IME_COMPOSITION:
            return Composition(m);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MBUTTONUP:
            return MouseButton(m);
        case WM_MOUSEMOVE:
            return MouseMove(m);
        case WM_CAPTURECHANGED:
            return CaptureLost(m);
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            return true;
        case WM_RBUTTONUP:
            ContextMenu(m, m.Point());
            return true;
        case WM_CONTEXTMENU:
            return KeyboardContextMenu(m);
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL:
            return Wheel(m);
        case WM_VSCROLL:
        case WM_HSCROLL:
            return ScrollBar(m);
        case WM_SETCURSOR:
            return SetCursor(m);
        default:
            return false;
    }
}

}  // namespace lithonote::ui::win32
