// How a form reaches the user. Forms are models; a presenter shows one modally and returns
// how it was closed, with the controls changed as the user left them. Native windows, a
// terminal and test scripts are presenters.
#pragma once
#include <string>

#include "platform/message_box.h"
#include "platform/ui/controls.h"

namespace lithonote::ui {

class TForm;

class TPresenter {
  public:
    virtual TModalResult ShowModal(TForm& form) = 0;
    virtual platform::MessageBoxResult ShowMessage(const std::u16string& text,
                                                   const std::u16string& caption,
                                                   platform::MessageBoxKind kind) = 0;

  protected:
    ~TPresenter() = default;
};

// The module's own presenter for hosts that bring none: messages go to the platform's message
// box; forms need a screen, and without one they close as cancelled.
TPresenter& NativePresenter();

}  // namespace lithonote::ui
