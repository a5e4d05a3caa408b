// An add-on's settings record in the host's settings container: the first object whose
// "dll_name" names the add-on. Shared by the viewer and sheet add-ons.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/json/json_values.h"

namespace lithonote {

// The add-on's record, or null when the identifier is empty or no object names it. Objects
// whose "dll_name" is not text (a container) are passed over.
TDwJsonObject* FindAddonSetting(const TDwBasicJsonArray& settings, std::u16string_view identifier);

// Read one member of a record into a setting, its current value as the default. A member of a
// kind that does not convert (a container, text that is no integer) leaves the setting as it
// was and is noted, so one bad member cannot stop the host's reading of the others.
void ReadSettingMember(const TDwJsonObject& record, std::u16string_view key, std::int32_t& value);
void ReadSettingMember(const TDwJsonObject& record, std::u16string_view key, bool& value);

// What the reads passed over in this module, oldest first.
const std::vector<std::u16string>& SettingNotes();

}  // namespace lithonote
