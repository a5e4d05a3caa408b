#include "platform/ui/form.h"
#include "platform/ui/presenter.h"

#if defined(_WIN32)
#include "platform/ui/win32/win32_presenter.h"
#endif

namespace lithonote::ui {

#if defined(_WIN32)

// Real windows, owned by the host window that set_window_handle binds.
TPresenter& NativePresenter() {
    static TWin32Presenter presenter;
    return presenter;
}

#else

namespace {

// Without a screen nobody can answer a form: modal ones end as cancelled, modeless ones stay
// unseen until their owner closes them. Messages go to the platform's box.
class TScreenlessPresenter final : public TPresenter {
  public:
    TModalResult LN_CDECL RunModal(TForm& /*form*/) override { return TModalResult::Cancel; }
    void LN_CDECL Show(TForm& /*form*/) override {}
    void LN_CDECL Forget(TForm& /*form*/) override {}
    void LN_CDECL Changed(TForm& /*form*/, TControl* /*control*/) override {}
    platform::MessageBoxResult LN_CDECL Message(const TMessageRequest& request) override {
        return platform::ShowMessageBox(request.Text, request.Caption, request.Kind);
    }
    bool LN_CDECL ChooseFile(TFileDialog& /*dialog*/) override { return false; }
    platform::TClipboard& LN_CDECL Clipboard() override { return platform::SystemClipboard(); }
};

}  // namespace

TPresenter& NativePresenter() {
    static TScreenlessPresenter presenter;
    return presenter;
}

#endif

}  // namespace lithonote::ui
