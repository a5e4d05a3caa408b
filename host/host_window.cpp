#include "host/host_window.h"

#include <windows.h>

namespace lithonote::host {
namespace {

constexpr wchar_t kHostClass[] = L"LithonoteHost";

void RegisterHostClass() {
    static const bool registered = [] {
        WNDCLASSEXW host_class{};
        host_class.cbSize = sizeof(host_class);
        host_class.lpfnWndProc = &::DefWindowProcW;
        host_class.hInstance = ::GetModuleHandleW(nullptr);
        host_class.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        host_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
        host_class.lpszClassName = kHostClass;
        return ::RegisterClassExW(&host_class) != 0;
    }();
    static_cast<void>(registered);
}

}  // namespace

HostWindow::HostWindow(const std::u16string& caption) {
    RegisterHostClass();
    window_ = ::CreateWindowExW(0, kHostClass, reinterpret_cast<LPCWSTR>(caption.c_str()),
                                WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 640, 420, nullptr,
                                nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

HostWindow::~HostWindow() {
    if (window_ != nullptr) {
        ::DestroyWindow(static_cast<HWND>(window_));
    }
}

}  // namespace lithonote::host
