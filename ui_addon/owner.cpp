/*
 * Resolves an owner's presenter and window, falling back to module-wide ones.
 */
#include "ui_addon/owner.h"

#include "platform/application_window.h"

namespace lithonote {

ui::TPresenter& PresenterFor(TOwnerComponent* owner) {
    ui::TPresenter* presenter = owner != nullptr ? owner->Presenter() : nullptr;
    // A null owner and an owner without a presenter both get the native presenter.
    return presenter != nullptr ? *presenter : ui::NativePresenter();
}

void* OwnerWindowOf(TOwnerComponent* owner) {
    void* window = owner != nullptr ? owner->WindowHandle() : nullptr;
    return window != nullptr ? window : platform::ApplicationWindow();
}

}  // namespace lithonote
