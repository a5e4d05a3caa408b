// The forms as real Windows windows: the module's own presenter on Windows. Its synchroniser
// makes standard controls from the models and brings them back to what the models hold after
// each input and each Changed; its translator turns window messages into the forms' input
// events. The models stay the truth, the windows only show them.
#pragma once
#include <memory>

#include "ui/model/presenter.h"

namespace lithonote::ui {

namespace win32 {
class TWindowSync;
}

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

  private:
    std::unique_ptr<win32::TWindowSync> sync_;
};

}  // namespace lithonote::ui
