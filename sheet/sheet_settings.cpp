/*
 * Reads and writes the sheet's two settings, show and width, as members of the add-on's record
 * under kSheetIdentifier in the host's container.
 */
#include "sheet/sheet_settings.h"

#include "ui_addon/settings_record.h"

namespace lithonote {

void ReadSheetSettings(const TDwBasicJsonArray& settings, TSheetSettings& values) {
    const TDwJsonObject* record = FindAddonSetting(settings, kSheetIdentifier);
    // With no record, the values keep what they had, defaults included.
    if (record == nullptr) {
        return;
    }
    ReadSettingMember(*record, u"show", values.Show);
    ReadSettingMember(*record, u"width", values.Width);
}

void BuildSheetSettings(TDwBasicJsonArray& settings, const TSheetSettings& values) {
    auto record = NewSettingsRecord(kSheetIdentifier);
    AddJsonChild(*record, MakeJsonBoolean(u"show", values.Show));
    AddJsonChild(*record, MakeJsonInteger(u"width", values.Width));
    // The record is moved into the container only after both members are added.
    AddJsonChild(settings, std::move(record));
}

}  // namespace lithonote
