// A window add-on's settings record in the host's settings container: an object whose
// "dll_name" names the add-on, found by the first such object and made anew by each
// build_setting.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "util/json/json_values.h"

namespace lithonote {

// The add-on's record, or null when the identifier is empty or no object names it. Objects
// whose "dll_name" is not text (a container) are passed over.
TDwJsonObject* FindAddonSetting(const TDwBasicJsonArray& settings, std::u16string_view identifier);

// Read one member of a record into a setting, its current value as the default. A member of a
// kind that does not convert (a container, text that is no integer) leaves the setting as it
// was and goes to the module's error list, so one bad member cannot stop the host's reading of
// the others.
void ReadSettingMember(const TDwJsonObject& record, std::u16string_view key, std::int32_t& value);
void ReadSettingMember(const TDwJsonObject& record, std::u16string_view key, bool& value);

// A new record: an object with an empty key whose first member is "dll_name" with the
// identifier. The add-on's own members follow; the container's Add takes it over.
std::unique_ptr<TDwJsonObject> NewSettingsRecord(std::u16string_view identifier);

}  // namespace lithonote
