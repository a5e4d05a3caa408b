#include "ui/win32/win32_presenter.h"

#include <windows.h>

#include <vector>

#include "platform/win32/message_box_win32.h"
#include "ui/model/form.h"
#include "ui/win32/common_dialogs.h"
#include "ui/win32/window_sync.h"

namespace lithonote::ui {
namespace {

// Named, not a lambda: the 32-bit system calls it with its own convention.
BOOL CALLBACK CollectTopLevel(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

}  // namespace

TWin32Presenter::TWin32Presenter() : sync_(std::make_unique<win32::TWindowSync>()) {}

TWin32Presenter::~TWin32Presenter() = default;

TModalResult LN_CDECL TWin32Presenter::RunModal(TForm& form) {
    win32::TFormWindows& windows = sync_->Create(form, true);
    HWND window = windows.window;
    if (window == nullptr) {
        return TModalResult::Cancel;  // no window could be made: nobody can answer the form
    }
    // As a modal form does: every other window of the thread, its owner and the module's
    // modeless forms among them, takes no input until it closes.
    std::vector<HWND> disabled;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectTopLevel,
                        reinterpret_cast<LPARAM>(&disabled));
    if (windows.owner != nullptr) {
        disabled.push_back(windows.owner);
    }
    std::erase_if(disabled, [&](HWND other) {
        return other == window || !::IsWindowVisible(other) || !::IsWindowEnabled(other);
    });
    for (HWND other : disabled) {
        ::EnableWindow(other, FALSE);
    }
    ::ShowWindow(window, SW_SHOW);
    ::SetActiveWindow(window);
    sync_->FocusActive(windows);
    MSG message;
    while (form.ModalResult == TModalResult::None && sync_->Find(form) != nullptr) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The application is quitting: the form ends as cancelled and the quit goes on.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got == -1) {
            break;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    for (auto it = disabled.rbegin(); it != disabled.rend(); ++it) {
        if (::IsWindow(*it)) {
            ::EnableWindow(*it, TRUE);
        }
    }
    return form.ModalResult != TModalResult::None ? form.ModalResult : TModalResult::Cancel;
}

void LN_CDECL TWin32Presenter::Show(TForm& form) {
    win32::TFormWindows* windows = sync_->Find(form);
    if (windows == nullptr) {
        windows = &sync_->Create(form, false);
    }
    ::ShowWindow(windows->window, SW_SHOW);
    ::SetActiveWindow(windows->window);
    sync_->FocusActive(*windows);
}

void LN_CDECL TWin32Presenter::Forget(TForm& form) {
    win32::TFormWindows* windows = sync_->Find(form);
    if (windows == nullptr) {
        return;
    }
    windows->forgotten = true;
    if (windows->busy > 0) {
        // Its input is still being handled: out of sight now, destroyed when that is done.
        ::ShowWindow(windows->window, SW_HIDE);
        return;
    }
    sync_->Destroy(*windows);
}

void LN_CDECL TWin32Presenter::Changed(TForm& form, TControl* /*control*/) {
    win32::TFormWindows* windows = sync_->Find(form);
    // Input being handled refreshes the whole form when it is done.
    if (windows != nullptr && windows->busy == 0) {
        sync_->Refresh(*windows);
    }
}

platform::MessageBoxResult LN_CDECL TWin32Presenter::Message(const TMessageRequest& request) {
    // A module that replaced its boxes (a test's recorder) keeps them replaced.
    if (platform::HasMessageBoxHandler()) {
        return platform::ShowMessageBox(request.Text, request.Caption, request.Kind);
    }
    return platform::ShowMessageBoxOwnedBy(sync_->ActiveWindow(), request.Text, request.Caption,
                                           request.Kind);
}

bool LN_CDECL TWin32Presenter::ChooseFile(TFileDialog& dialog) {
    return win32::ChooseFile(sync_->ActiveWindow(), dialog);
}

platform::TClipboard& LN_CDECL TWin32Presenter::Clipboard() {
    return platform::SystemClipboard();
}

}  // namespace lithonote::ui
