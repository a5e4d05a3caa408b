/*
 * Shows a Windows message box for each MessageBoxKind and maps the button pressed to a
 * MessageBoxResult. ShowNativeMessageBox puts the box over the application window.
 * ShowMessageBoxOwnedBy takes any owner, but a Plain box is always shown without one.
 */
#include <windows.h>

#include "platform/application_window.h"
#include "platform/message_box.h"
#include "platform/win32/message_box_win32.h"

namespace lithonote::platform {

MessageBoxResult ShowNativeMessageBox(const std::u16string& text, const std::u16string& caption,
                                      MessageBoxKind kind) {
    return ShowMessageBoxOwnedBy(ApplicationWindow(), text, caption, kind);
}

MessageBoxResult ShowMessageBoxOwnedBy(void* owner_window, const std::u16string& text,
                                       const std::u16string& caption, MessageBoxKind kind) {
    UINT style = MB_OK;
    HWND owner = static_cast<HWND>(owner_window);
    // Each kind picks its buttons and icon. A Plain box keeps the bare MB_OK style and also drops
    // its owner.
    switch (kind) {
        case MessageBoxKind::Plain:
            owner = nullptr;
            break;
        case MessageBoxKind::Information:
            style = MB_OK | MB_ICONINFORMATION;
            break;
        case MessageBoxKind::Warning:
            style = MB_OK | MB_ICONWARNING;
            break;
        case MessageBoxKind::Error:
            style = MB_OK | MB_ICONERROR;
            break;
        case MessageBoxKind::Confirmation:
            style = MB_YESNO | MB_ICONQUESTION;
            break;
    }
    // Only a Plain box with an empty caption gets the system's default title. Every other kind
    // passes its caption as given, even when it is empty.
    const int answer = ::MessageBoxW(owner, reinterpret_cast<LPCWSTR>(text.c_str()),
                                     caption.empty() && kind == MessageBoxKind::Plain
                                         ? nullptr  // the system's default title
                                         : reinterpret_cast<LPCWSTR>(caption.c_str()),
                                     style);
    switch (answer) {
        case IDYES:
            return MessageBoxResult::Yes;
        case IDNO:
            return MessageBoxResult::No;
        case IDCANCEL:
            return MessageBoxResult::Cancel;
        // Anything else, whether IDOK or the 0 of a failed call, reads as Ok.
        default:
            return MessageBoxResult::Ok;
    }
}

}  // namespace lithonote::platform
