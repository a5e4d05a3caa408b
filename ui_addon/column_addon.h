// The column add-ons (viewer and sheet): a window add-on with one depth-text column of the
// text column data type, whose working copy follows the host's current boring and whose info
// accesser and update-view callback are stored and never called.
#pragma once
#include <cstdint>
#include <string>

#include "interface/boring_data.h"
#include "interface/host_callbacks.h"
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

    void SetInfoAccesser(InfoAccesser accesser) { info_accesser_ = accesser; }
    InfoAccesser GetInfoAccesser() const { return info_accesser_; }
    void SetUpdateView(UpdateViewCallback callback) { update_view_ = callback; }
    UpdateViewCallback GetUpdateView() const { return update_view_; }

  private:
    InfoAccesser info_accesser_ = nullptr;
    UpdateViewCallback update_view_ = nullptr;
};

}  // namespace lithonote
