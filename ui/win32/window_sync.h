// Keeps the forms' windows in step with their models: makes a form's windows as the kinds of
// its controls ask, hands the input the translator built to the form, and after each input (and
// each Changed) brings every window back to what the models hold. The models stay the truth.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "ui/model/form.h"
#include "ui/win32/control_windows.h"

namespace lithonote::ui::win32 {

class TWindowSync {
  public:
    TWindowSync() = default;
    // The module is going away: its windows and classes must not outlive its code.
    ~TWindowSync();
    TWindowSync(const TWindowSync&) = delete;
    TWindowSync& operator=(const TWindowSync&) = delete;

    // The windows shown for the form, or null.
    TFormWindows* Find(const TForm& form);
    // Makes the form's window and its controls' windows, hidden.
    TFormWindows& Create(TForm& form, bool modal);
    void Destroy(TFormWindows& windows);
    // Brings the windows to what the models hold.
    void Refresh(TFormWindows& windows);
    // The form performs the input; its windows follow, or go if the form was forgotten meanwhile.
    void Deliver(TFormWindows& windows, const TInputEvent& event);
    // The keyboard focus goes to the window of the form's active control.
    void FocusActive(TFormWindows& windows);
    // The form window that owns boxes and dialogs now: the last shown that takes input.
    HWND ActiveWindow();

  private:
    void RegisterClasses();

    std::vector<std::unique_ptr<TFormWindows>> forms_;
    bool classes_registered_ = false;
};

}  // namespace lithonote::ui::win32
