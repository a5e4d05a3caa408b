// The column add-ons (viewer and sheet): a window add-on with one depth-text column of the
// text column data type, whose working copy follows the host's current boring and whose info
// accesser and update-view callback are stored and never called.
#pragma once
#include <cstdint>
#include <string>

#include "interface/boring_data.h"
#include "interface/host_callbacks.h"
#include "interface/host_menu.h"
#include "interface/owner_component.h"
#include "ui_addon/ui_addon.h"

namespace lithonote {

class TColumnAddon : public TUiAddon {
  public:
    // The menu entry is the add-on settings entry of AddonSettingsMenuEntry.
    TColumnAddon(std::u16string identifier, std::uint32_t interface_code);

    // set_current_data: the same boring again changes nothing (TWorkingCopy::Set).
    void SetCurrentData(TBoringData* data) override { WorkingCopy().Set(data); }

    // The code names column 0 of the interface.
    bool ColumnZero(std::int32_t code) const;
    // is_depth_text_column: true exactly for column 0.
    std::int32_t IsDepthTextColumn(std::int32_t code) const;
    // get_data_id: the text column data type for column 0, otherwise 0.
    std::int32_t GetDataId(std::int32_t code) const;
    // draw_column: draws nothing, the host draws the depth texts; whether the code is the
    // add-on's column, as the add-on takes codes.
    virtual std::int32_t DrawColumn(std::int32_t code) const = 0;

    // on_menu: for the add-on's entry, the settings dialog with the entry's owner as owner; 2
    // when the dialog counts as confirmed, otherwise 0.
    std::int32_t OnMenu(THostMenuItem* item) override;
    // show_setting: the settings dialog for the owner; true when it counts as confirmed.
    std::int32_t ShowSetting(TOwnerComponent* owner) override;

    void SetInfoAccesser(InfoAccesser accesser) { info_accesser_ = accesser; }
    InfoAccesser GetInfoAccesser() const { return info_accesser_; }
    void SetUpdateView(UpdateViewCallback callback) { update_view_ = callback; }
    UpdateViewCallback GetUpdateView() const { return update_view_; }

  protected:
    // Shows the add-on's settings dialog for the owner; whether it counts as confirmed.
    virtual bool EditSettings(TOwnerComponent* owner) = 0;

  private:
    InfoAccesser info_accesser_ = nullptr;
    UpdateViewCallback update_view_ = nullptr;
};

// The add-on's one module-wide instance, defined by each column add-on beside its exports:
// what the column exports they share (common/exports/column_addon_exports.cpp) forward to.
TColumnAddon& ColumnAddon();

}  // namespace lithonote
