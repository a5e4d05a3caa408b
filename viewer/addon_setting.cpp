/*
 * Finds an add-on's record in a JSON settings array by its "dll_name", then reads integer and
 * boolean members from it. If a member can't be read, the caller's value is kept and a message is
 * added to one program-wide list, which SettingNotes returns. The list only grows.
 */
#include "viewer/addon_setting.h"

#include <exception>

#include "util/text/string_to_int.h"

namespace lithonote {
namespace {

std::vector<std::u16string>& Notes() {
    static std::vector<std::u16string> notes;
    return notes;
}

void Note(std::u16string_view key) {
    Notes().push_back(u"settings member \"" + std::u16string(key) +
                      u"\" has no usable value; the setting was kept");
}

template <typename Value, typename Read>
void ReadMember(const TDwJsonObject& record, std::u16string_view key, Value& value, Read read) {
    try {
        // The current value is passed in as the default; if the read throws, no assignment happens
        // and the value stays.
        value = read(record, key, value);
    } catch (const EDwJsonValueError&) {
        Note(key);
    } catch (const EConvertError&) {
        Note(key);
    }
}

}  // namespace

TDwJsonObject* FindAddonSetting(const TDwBasicJsonArray& settings, std::u16string_view identifier) {
    // An empty identifier matches no record.
    if (identifier.empty()) {
        return nullptr;
    }
    const std::int32_t count = JsonChildCount(settings);
    for (std::int32_t i = 0; i < count; ++i) {
        TDwJsonObject* record = JsonObjectAt(settings, i);
        // Entries for which JsonObjectAt gives null are skipped.
        if (record == nullptr) {
            continue;
        }
        std::u16string name;
        try {
            name = JsonGetString(*record, u"dll_name", u"");
        } catch (const EDwJsonValueError&) {
            // A record with an unreadable name is noted and skipped, and the search goes on.
            Note(u"dll_name");
            continue;
        }
        if (name == identifier) {
            // The first record with a matching name is returned.
            return record;
        }
    }
    return nullptr;
}

void ReadSettingMember(const TDwJsonObject& record, std::u16string_view key, std::int32_t& value) {
    ReadMember(record, key, value, &JsonGetInteger);
}

void ReadSettingMember(const TDwJsonObject& record, std::u16string_view key, bool& value) {
    ReadMember(record, key, value, &JsonGetBoolean);
}

const std::vector<std::u16string>& SettingNotes() {
    return Notes();
}

}  // namespace lithonote
