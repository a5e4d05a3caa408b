/*
 * Builds the viewer settings form with fixed control positions and Japanese captions, fills it
 * from the host's columns and the current settings, and writes confirmed values back.
 * EditViewerSettings sets the order: construct, Fill, ShowModal, and Apply only when the result is
 * Ok. OfferedColumns holds the host type behind each combo item, so Apply can map the chosen index
 * back to a type.
 */
#include "viewer/view_setting_dialog.h"

#include "platform/utf8.h"
#include "viewer/host_columns.h"

namespace lithonote {

using ui::TModalResult;

TViewSettingDialog::TViewSettingDialog(void* owner_window)
    : ui::TForm(owner_window),
      InsertPosSelectLabel(u"InsertPosSelectLabel", 8, 16, u"挿入箇所左の項目"),
      InsertPosSelectCombo(u"InsertPosSelectCombo", 108, 11, 282),
      WidthLabel(u"WidthLabel", 8, 48, u"標準幅(1/100mm)"),
      WidthEdit(u"WidthEdit", 108, 45, 97),
      ShowLegendCheck(u"ShowLegendCheck", 9, 81, 97, u"凡例を表示する"),
      ApplyButton(u"ApplyButton", 80, 112, 75, 25, u"設定", TModalResult::Ok),
      CancelButton(u"CancelButton", 232, 112, 75, 25, u"キャンセル", TModalResult::Cancel) {
    Name = u"ViewSettingDialog";
    Caption = kDrawingSettingsCaption;
    ClientWidth = 398;
    ClientHeight = 160;
    Position = ui::TFormPosition::OwnerFormCenter;
    InsertPosSelectLabel.FocusControl = &InsertPosSelectCombo;
    InsertPosSelectCombo.ImeOff = true;
    InsertPosSelectCombo.TabOrder = 0;
    WidthLabel.FocusControl = &WidthEdit;
    WidthEdit.DigitsOnly = true;
    WidthEdit.ImeOff = true;
    WidthEdit.TabOrder = 1;
    ApplyButton.TabOrder = 2;
    CancelButton.TabOrder = 3;
    // The check box comes last in tab order, after both buttons.
    ShowLegendCheck.TabOrder = 4;
    Register(InsertPosSelectLabel);
    Register(InsertPosSelectCombo);
    Register(WidthLabel);
    Register(WidthEdit);
    Register(ShowLegendCheck);
    Register(ApplyButton);
    Register(CancelButton);
}

bool IsOfferedColumnType(std::int32_t type) {
    // Failed reads and types outside these ranges are left out of the combo.
    return (type >= 6 && type <= 24) || (type >= 27 && type <= 29) || type == 47;
}

bool TViewSettingDialog::Fill(GetColumnAccesser accesser, const TViewerSettings& settings) {
    const std::int32_t count = HostColumnCount(accesser);
    if (count <= 0) {
        return false;
    }
    OfferedColumns.clear();
    // This stays -1 when no offered type equals the saved InsertPosition, for example
    // kNoInsertPosition (10000), so nothing is selected. When several offered columns share the
    // type, the last one wins.
    std::int32_t selected = -1;
    for (std::int32_t index = 0; index < count; ++index) {
        std::u16string caption;
        const std::int32_t type = ReadHostColumn(accesser, index, caption);
        if (type < 0 || !IsOfferedColumnType(type)) {
            continue;
        }
        OfferedColumns.emplace_back(type, std::move(caption));
        if (type == settings.InsertPosition) {
            selected = static_cast<std::int32_t>(OfferedColumns.size()) - 1;
        }
    }
    InsertPosSelectCombo.Items.clear();
    for (const auto& column : OfferedColumns) {
        InsertPosSelectCombo.Items.push_back(column.second);
    }
    InsertPosSelectCombo.Select(selected);
    // The width is shown as its decimal digits, converted from UTF-8 to the edit's UTF-16 text.
    WidthEdit.SetText(platform::FromUtf8(std::to_string(settings.Width)));
    ShowLegendCheck.Checked = settings.ShowLegend;
    return true;
}

void TViewSettingDialog::Apply(TViewerSettings& settings) const {
    // Non-numeric text becomes the fallback width instead of failing.
    settings.Width = WidthFromText(WidthEdit.Text);
    settings.ShowLegend = ShowLegendCheck.Checked;
    const std::int32_t index = InsertPosSelectCombo.ItemIndex;
    // With no selection (-1) or an index past the list, the insertion position becomes
    // kNoInsertPosition.
    settings.InsertPosition = index >= 0 && static_cast<std::size_t>(index) < OfferedColumns.size()
                                  ? OfferedColumns[static_cast<std::size_t>(index)].first
                                  : kNoInsertPosition;
}

bool EditViewerSettings(TOwnerComponent* owner, GetColumnAccesser accesser,
                        TViewerSettings& settings) {
    ui::TPresenter& presenter = PresenterFor(owner);
    TViewSettingDialog dialog(OwnerWindowOf(owner));
    // When Fill fails, the dialog is never shown and the settings stay as they were.
    if (!dialog.Fill(accesser, settings)) {
        presenter.Message({kViewSettingFailure, u"", platform::MessageBoxKind::Error});
        return false;
    }
    if (dialog.ShowModal(presenter) != TModalResult::Ok) {
        return false;
    }
    // Only an Ok result writes back; cancel leaves the settings untouched.
    dialog.Apply(settings);
    return true;
}

}  // namespace lithonote
