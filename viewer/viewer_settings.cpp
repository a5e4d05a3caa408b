#include "viewer/viewer_settings.h"

#include "viewer/addon_setting.h"

namespace lithonote {

void ReadViewerSettings(const TDwBasicJsonArray& settings, TViewerSettings& values) {
    const TDwJsonObject* record = FindAddonSetting(settings, kViewerIdentifier);
    if (record == nullptr) {
        return;
    }
    ReadSettingMember(*record, u"insert_pos", values.InsertPosition);
    ReadSettingMember(*record, u"width", values.Width);
    ReadSettingMember(*record, u"show_legend", values.ShowLegend);
}

void BuildViewerSettings(TDwBasicJsonArray& settings, const TViewerSettings& values) {
    auto record = std::make_unique<TDwJsonObject>();
    AddJsonChild(*record, MakeJsonString(u"dll_name", kViewerIdentifier));
    AddJsonChild(*record, MakeJsonInteger(u"insert_pos", values.InsertPosition));
    AddJsonChild(*record, MakeJsonInteger(u"width", values.Width));
    AddJsonChild(*record, MakeJsonBoolean(u"show_legend", values.ShowLegend));
    AddJsonChild(settings, std::move(record));
}

}  // namespace lithonote
