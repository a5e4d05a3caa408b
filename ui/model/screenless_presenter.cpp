#include "ui/model/form.h"
#include "ui/model/presenter.h"

namespace lithonote::ui {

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

TPresenter& ScreenlessPresenter() {
    static TScreenlessPresenter presenter;
    return presenter;
}

}  // namespace lithonote::ui
