// A presenter is how forms reach a person: it renders the models (native windows, a terminal,
// a script's record) and feeds what the person does into TForm::Perform. It never decides
// behaviour; that lives in the models.
//
// A host may hand its own presenter through its owner component. Its calls cross from the
// add-on into the host, so they use the host objects' C convention; and what a host-side
// presenter calls on a form must be virtual (Perform, Accept) or plain data, so that the
// behaviour always runs in the module that made the form.
#pragma once
#include <string>

#include "abi/abi.h"
#include "platform/clipboard.h"
#include "ui/model/controls.h"
#include "ui/model/dialogs.h"

namespace lithonote::ui {

class TForm;

class TPresenter {
  public:
    // Shows the form and returns once its ModalResult is set.
    virtual TModalResult LN_CDECL RunModal(TForm& form) = 0;
    // Shows the form modelessly and returns at once.
    virtual void LN_CDECL Show(TForm& form) = 0;
    // The form closed or is going away: it is no longer shown.
    virtual void LN_CDECL Forget(TForm& form) = 0;
    // The control's model changed other than by the person's input (null: the whole form).
    virtual void LN_CDECL Changed(TForm& form, TControl* control) = 0;
    virtual platform::MessageBoxResult LN_CDECL Message(const TMessageRequest& request) = 0;
    // False when the person cancels; otherwise the path is in dialog.FileName.
    virtual bool LN_CDECL ChooseFile(TFileDialog& dialog) = 0;
    // The clipboard that the forms shown here use, one for host, add-on and person.
    virtual platform::TClipboard& LN_CDECL Clipboard() = 0;

  protected:
    ~TPresenter() = default;
};

// The presenter of a form that is not shown, and of modules without a screen: modal forms end
// at once as cancelled, and messages go to the platform's message box.
TPresenter& ScreenlessPresenter();

// The module's own presenter for hosts that bring none: real windows where the platform has
// them (defined by the native UI library above this model), otherwise the screenless one.
TPresenter& NativePresenter();

}  // namespace lithonote::ui
