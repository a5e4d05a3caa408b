/*
 * Reads and writes the viewer's three settings as the "insert_pos", "width" and "show_legend"
 * members of the add-on's record in the host's settings array.
 */
#include "viewer/viewer_settings.h"

#include "ui_addon/settings_record.h"

namespace lithonote {

void ReadViewerSettings(const TDwBasicJsonArray& settings, TViewerSettings& values) {
    const TDwJsonObject* record = FindAddonSetting(settings, kViewerIdentifier);
    // Without a record, every value keeps what it held before.
    if (record == nullptr) {
        return;
    }
    ReadSettingMember(*record, u"insert_pos", values.InsertPosition);
    ReadSettingMember(*record, u"width", values.Width);
    ReadSettingMember(*record, u"show_legend", values.ShowLegend);
}

void BuildViewerSettings(TDwBasicJsonArray& settings, const TViewerSettings& values) {
    // A fresh record is built each time and appended after any records already in the array.
    auto record = NewSettingsRecord(kViewerIdentifier);
    AddJsonChild(*record, MakeJsonInteger(u"insert_pos", values.InsertPosition));
    AddJsonChild(*record, MakeJsonInteger(u"width", values.Width));
    AddJsonChild(*record, MakeJsonBoolean(u"show_legend", values.ShowLegend));
    AddJsonChild(settings, std::move(record));
}

}  // namespace lithonote
