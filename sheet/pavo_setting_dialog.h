// The sheet's width dialog.
#pragma once

#include "interface/owner_component.h"
#include "sheet/sheet_settings.h"
#include "ui/model/form.h"

namespace lithonote {

class TPavoSettingDialog : public ui::TForm {
  public:
    explicit TPavoSettingDialog(void* owner_window);

    ui::TLabel WidthLabel;
    ui::TEdit WidthEdit;
    ui::TButton ApplyButton;
    ui::TButton CancelButton;
};

// Shows the dialog for the owner; a confirmed dialog sets the display width. Whether it was
// confirmed is not reported: the dialog has no failure path.
void EditSheetWidth(TOwnerComponent* owner, TSheetSettings& settings);

}  // namespace lithonote
