// lnhost's presenter for a terminal: shows a form as prompts, one control after the other in
// tab order, and asks which button closes it. An empty answer keeps a control as it is; the
// end of input closes the form with its close box. Each answer becomes the input a person
// would give, performed on the form.
#pragma once
#include <istream>
#include <ostream>

#include "ui/model/form.h"
#include "ui/model/presenter.h"

namespace lithonote::host {

class TTextPresenter final : public ui::TPresenter {
  public:
    TTextPresenter(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

    ui::TModalResult LN_CDECL RunModal(ui::TForm& form) override;
    void LN_CDECL Show(ui::TForm& form) override;
    void LN_CDECL Forget(ui::TForm& /*form*/) override {}
    void LN_CDECL Changed(ui::TForm& /*form*/, ui::TControl* /*control*/) override {}
    platform::MessageBoxResult LN_CDECL Message(const ui::TMessageRequest& request) override;
    bool LN_CDECL ChooseFile(ui::TFileDialog& dialog) override;
    platform::TClipboard& LN_CDECL Clipboard() override { return platform::SystemClipboard(); }

    // The next line, or nothing at the end of input.
    bool ReadLine(std::string& line);
    std::ostream& Out() { return out_; }

  private:
    std::istream& in_;
    std::ostream& out_;
};

}  // namespace lithonote::host
