/*
 * Helpers for the settings dialogs: they parse the width text and pick a presenter and an owner
 * window, falling back when the owner or its answer is null.
 */
#include "viewer/dialog_support.h"

#include "platform/application_window.h"
#include "util/text/string_to_int.h"

namespace lithonote {

std::int32_t WidthFromText(std::u16string_view text) {
    // Text that is not an integer once its control characters are trimmed gives
    // kFallbackColumnWidth.
    return TryStrToInt(TrimControls(text)).value_or(kFallbackColumnWidth);
}

ui::TPresenter& PresenterFor(TOwnerComponent* owner) {
    ui::TPresenter* presenter = owner != nullptr ? owner->Presenter() : nullptr;
    return presenter != nullptr ? *presenter : ui::NativePresenter();
}

void* OwnerWindowOf(TOwnerComponent* owner) {
    void* window = owner != nullptr ? owner->WindowHandle() : nullptr;
    return window != nullptr ? window : platform::ApplicationWindow();
}

}  // namespace lithonote
