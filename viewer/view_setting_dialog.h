// The viewer's settings dialog: after which host column the text column goes, its standard
// width, and whether the legend is shown.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "interface/host_callbacks.h"
#include "interface/owner_component.h"
#include "ui/model/form.h"
#include "ui_addon/column_dialog.h"
#include "ui_addon/owner.h"
#include "viewer/viewer_settings.h"

namespace lithonote {

inline constexpr char16_t kViewSettingFailure[] =
    u"設定画面を初期化できません。柱状図表示・印刷プログラムと通信に失敗しました";

class TViewSettingDialog : public ui::TForm {
  public:
    explicit TViewSettingDialog(void* owner_window);

    // Fills the controls from the host's columns and the settings; false when the host gives
    // no columns (or has no accesser).
    bool Fill(GetColumnAccesser accesser, const TViewerSettings& settings);
    // The settings as the confirmed dialog leaves them.
    void Apply(TViewerSettings& settings) const;

    ui::TLabel InsertPosSelectLabel;
    ui::TComboBox InsertPosSelectCombo;
    ui::TLabel WidthLabel;
    ui::TEdit WidthEdit;
    ui::TCheckBox ShowLegendCheck;
    ui::TButton ApplyButton;
    ui::TButton CancelButton;

    // The offered host columns (type, caption), parallel to the combo's items.
    std::vector<std::pair<std::int32_t, std::u16string>> OfferedColumns;
};

// Whether the host column type is one the dialog offers.
bool IsOfferedColumnType(std::int32_t type);

// Shows the dialog for the owner; true when confirmed (the settings then changed). When it
// cannot be filled the failure message is shown and the settings stay.
bool EditViewerSettings(TOwnerComponent* owner, GetColumnAccesser accesser,
                        TViewerSettings& settings);

}  // namespace lithonote
