// The forms as real Windows windows: the module's own presenter on Windows. It builds standard
// controls from the models, turns window messages into the form's input events, and after
// each event (and each Changed) brings the windows back to what the models hold: the models
// stay the truth, the windows only show them.
#pragma once
#include <memory>

#include "ui/model/presenter.h"

namespace lithonote::ui {

class TWin32Presenter final : public TPresenter {
  public:
    TWin32Presenter();
    ~TWin32Presenter();
    TWin32Presenter(const TWin32Presenter&) = delete;
    TWin32Presenter& operator=(const TWin32Presenter&) = delete;

    // Disables the owner window, shows the form and runs a message loop of its own until the
    // form has its modal result; the owner is enabled again before the form goes away.
    TModalResult LN_CDECL RunModal(TForm& form) override;
    // Shows the form; the host's message loop serves it.
    void LN_CDECL Show(TForm& form) override;
    void LN_CDECL Forget(TForm& form) override;
    void LN_CDECL Changed(TForm& form, TControl* control) override;
    // A message box owned by the active form's window.
    platform::MessageBoxResult LN_CDECL Message(const TMessageRequest& request) override;
    bool LN_CDECL ChooseFile(TFileDialog& dialog) override;
    platform::TClipboard& LN_CDECL Clipboard() override;

    // The window showing the form, or null while it is not shown here.
    void* WindowOf(const TForm& form) const;

    struct TState;

  private:
    std::unique_ptr<TState> state_;
};

}  // namespace lithonote::ui
