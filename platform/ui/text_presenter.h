// A presenter for a terminal: shows a form as prompts, one control after the other in tab
// order, and asks which button closes it. An empty answer keeps a control as it is; the end
// of input cancels.
#pragma once
#include <istream>
#include <ostream>

#include "platform/ui/form.h"
#include "platform/ui/presenter.h"

namespace lithonote::ui {

class TTextPresenter final : public TPresenter {
  public:
    TTextPresenter(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

    TModalResult ShowModal(TForm& form) override;
    platform::MessageBoxResult ShowMessage(const std::u16string& text,
                                           const std::u16string& caption,
                                           platform::MessageBoxKind kind) override;

  private:
    // The next line, or nothing at the end of input.
    bool ReadLine(std::string& line);
    void AskEdit(const TForm& form, TEdit& edit);
    void AskComboBox(const TForm& form, TComboBox& combo);
    void AskCheckBox(TCheckBox& check);
    TModalResult AskButton(const std::vector<TButton*>& buttons);

    std::istream& in_;
    std::ostream& out_;
};

}  // namespace lithonote::ui
