/*
 * Builds the sheet's width dialog and runs it modally. The current width goes into the edit as
 * decimal text, and only an Ok result reads the edited text back into the settings.
 */
#include "sheet/pavo_setting_dialog.h"

#include "platform/utf8.h"
#include "ui_addon/column_dialog.h"
#include "ui_addon/owner.h"

namespace lithonote {

using ui::TModalResult;

TPavoSettingDialog::TPavoSettingDialog(void* owner_window)
    : ui::TForm(owner_window),
      WidthLabel(u"WidthLabel", 16, 16, u"表示幅(1/100mm)"),
      WidthEdit(u"WidthEdit", 110, 12, 76),
      ApplyButton(u"ApplyButton", 16, 50, 75, 25, u"設定", TModalResult::Ok),
      CancelButton(u"CancelButton", 121, 50, 75, 25, u"キャンセル", TModalResult::Cancel) {
    Name = u"PavoSettingDialog";
    Caption = kDrawingSettingsCaption;
    ClientWidth = 211;
    ClientHeight = 84;
    Position = ui::TFormPosition::Default;
    WidthLabel.FocusControl = &WidthEdit;
    WidthEdit.DigitsOnly = true;
    WidthEdit.ImeOff = true;
    // The tab order runs edit, apply, cancel, so the edit comes first.
    WidthEdit.TabOrder = 0;
    ApplyButton.TabOrder = 1;
    CancelButton.TabOrder = 2;
    Register(WidthLabel);
    Register(WidthEdit);
    Register(ApplyButton);
    Register(CancelButton);
}

void EditSheetWidth(TOwnerComponent* owner, TSheetSettings& settings) {
    TPavoSettingDialog dialog(OwnerWindowOf(owner));
    dialog.WidthEdit.SetText(platform::FromUtf8(std::to_string(settings.Width)));
    // Cancel leaves settings.Width as it was; WidthFromText decides what the edited text becomes.
    if (dialog.ShowModal(PresenterFor(owner)) == TModalResult::Ok) {
        settings.Width = WidthFromText(dialog.WidthEdit.Text);
    }
}

}  // namespace lithonote
