#include "platform/ui/presenter.h"

namespace lithonote::ui {
namespace {

class TScreenlessPresenter final : public TPresenter {
  public:
    TModalResult ShowModal(TForm& /*form*/) override { return TModalResult::Cancel; }
    platform::MessageBoxResult ShowMessage(const std::u16string& text,
                                           const std::u16string& caption,
                                           platform::MessageBoxKind kind) override {
        return platform::ShowMessageBox(text, caption, kind);
    }
};

}  // namespace

TPresenter& NativePresenter() {
    static TScreenlessPresenter presenter;
    return presenter;
}

}  // namespace lithonote::ui
