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
    void SetCurrentData(TBoringData* data) { WorkingCopy().Set(data); }

    // The code names column 0 of the interface.
    bool ColumnZero(std::int32_t code) const;
    // is_depth_text_column: true exactly for column 0.
    std::int32_t IsDepthTextColumn(std::int32_t code) const;
    // get_data_id: the text column data type for column 0, otherwise 0.
    std::int32_t GetDataId(std::int32_t code) const;

    // on_menu: for the add-on's entry, the settings dialog with the entry's owner as owner; 2
    // when the dialog counts as confirmed, otherwise 0.
    std::int32_t OnMenu(THostMenuItem* item);
    // show_setting: the settings dialog for the owner; true when it counts as confirmed.
    std::int32_t ShowSetting(TOwnerComponent* owner);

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

}  // namespace lithonote
