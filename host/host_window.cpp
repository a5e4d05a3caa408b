/*
 * Gives the host its main window on Windows. A class registered once routes messages to the
 * HostWindow whose pointer comes in the creation parameters and is kept in the window's user data.
 * SetMenu turns the host menu into a native bar, numbering leaf items from 100 in the order met,
 * and a chosen number calls back with its item. RunUntilClosed pumps messages. WM_CLOSE runs the
 * close callback once and destroys the window, and WM_DESTROY clears the handle and ends the loop.
 */
#include "host/host_window.h"

#include <windows.h>

namespace lithonote::host {
namespace {

constexpr wchar_t kHostClass[] = L"LithonoteHost";
// Menu command identifiers count from here.
constexpr unsigned kFirstCommand = 100;

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Messages before WM_NCCREATE find no host and go to the default procedure.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* host = reinterpret_cast<HostWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (host != nullptr) {
        switch (message) {
            case WM_COMMAND:
                // A zero lparam marks a menu command rather than a control's notification.
                if (lparam == 0) {
                    host->Command(LOWORD(wparam));
                    return 0;
                }
                break;
            case WM_CLOSE:
                host->Closing();
                // Returning here keeps DefWindowProc from destroying the window; Closing decides
                // that.
                return 0;
            case WM_DESTROY:
                host->Destroyed();
                break;
            default:
                break;
        }
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

void RegisterHostClass() {
    // The lambda runs on the first call only, so later windows reuse the class.
    static const bool registered = [] {
        WNDCLASSEXW host_class{};
        host_class.cbSize = sizeof(host_class);
        host_class.lpfnWndProc = &HostProc;
        host_class.hInstance = ::GetModuleHandleW(nullptr);
        host_class.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        // System colour brushes are given as the colour index plus one.
        host_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
        host_class.lpszClassName = kHostClass;
        return ::RegisterClassExW(&host_class) != 0;
    }();
    static_cast<void>(registered);
}

LPCWSTR Wide(const std::u16string& text) {
    // char16_t and wchar_t are both UTF-16 here; the pointer lives only as long as the string.
    return reinterpret_cast<LPCWSTR>(text.c_str());
}

}  // namespace

HostWindow::HostWindow(const std::u16string& caption) {
    RegisterHostClass();
    // this rides in the creation parameters for WM_NCCREATE to store.
    window_ = ::CreateWindowExW(0, kHostClass, Wide(caption), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                                40, 640, 420, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
}

HostWindow::~HostWindow() {
    if (window_ != nullptr) {
        // The user data is cleared first, so WM_DESTROY no longer reaches this object.
        HWND window = static_cast<HWND>(window_);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        ::DestroyWindow(window);
    }
}

void HostWindow::AddItems(void* menu_handle, HostMenuItem& parent) {
    HMENU menu = static_cast<HMENU>(menu_handle);
    for (const auto& item : parent.items) {
        // Items with sub-items become popups, never commands.
        if (!item->items.empty()) {
            HMENU sub = ::CreatePopupMenu();
            AddItems(sub, *item);
            ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), Wide(item->caption));
            continue;
        }
        // Leaf ids are 100 plus their index: the third leaf met gets 102.
        commands_.push_back(item.get());
        ::AppendMenuW(menu, MF_STRING, kFirstCommand + static_cast<unsigned>(commands_.size() - 1),
                      Wide(item->caption));
    }
}

void HostWindow::SetMenu(HostMenu& menu, std::function<void(HostMenuItem&)> on_command) {
    on_command_ = std::move(on_command);
    // Clearing restarts the numbering so ids match the new bar.
    commands_.clear();
    HMENU bar = ::CreateMenu();
    for (const auto& top : menu.items) {
        HMENU sub = ::CreatePopupMenu();
        AddItems(sub, *top);
        ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), Wide(top->caption));
    }
    HMENU old = ::GetMenu(static_cast<HWND>(window_));
    ::SetMenu(static_cast<HWND>(window_), bar);
    // The old bar is destroyed only after the new one replaces it.
    if (old != nullptr) {
        ::DestroyMenu(old);
    }
}

unsigned HostWindow::CommandOf(const std::u16string& caption) const {
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        if (commands_[i]->caption == caption) {
            return kFirstCommand + static_cast<unsigned>(i);
        }
    }
    // Zero names no item, since ids start at 100.
    return 0;
}

void HostWindow::RunUntilClosed(std::function<void()> on_close) {
    on_close_ = std::move(on_close);
    looping_ = true;
    MSG message;
    // The loop ends when Destroyed clears the handle or GetMessage stops returning positive.
    while (window_ != nullptr && ::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    looping_ = false;
}

void HostWindow::Command(unsigned id) {
    // The lower bound is checked first, so the unsigned subtraction cannot wrap.
    if (id >= kFirstCommand && id - kFirstCommand < commands_.size() && on_command_) {
        on_command_(*commands_[id - kFirstCommand]);
    }
}

void HostWindow::Closing() {
    if (on_close_) {
        // The callback is taken out before it runs, so a repeated WM_CLOSE cannot run it twice.
        const auto close = std::move(on_close_);
        on_close_ = nullptr;
        close();
    }
    // Outside the loop the window stays; the destructor destroys it.
    if (looping_) {
        ::DestroyWindow(static_cast<HWND>(window_));
    }
}

void HostWindow::Destroyed() {
    window_ = nullptr;
    // Quit is posted only while looping, so no stray WM_QUIT waits for a later loop.
    if (looping_) {
        ::PostQuitMessage(0);
    }
}

}  // namespace lithonote::host
