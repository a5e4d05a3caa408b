#include "ui_addon/settings_record.h"

#include <string>

#include "util/error/error_report.h"
#include "util/text/string_to_int.h"

namespace lithonote {
namespace {

constexpr char16_t kDllName[] = u"dll_name";

// Nothing reads the list in the add-on; it keeps what the reads passed over for tools and tests.
void NotePassedOver(std::u16string_view key) {
    AddError(u"settings member \"" + std::u16string(key) +
                 u"\" has no usable value; the setting was kept",
             {}, {});
}

template <typename Value, typename Read>
void ReadMember(const TDwJsonObject& record, std::u16string_view key, Value& value, Read read) {
    try {
        value = read(record, key, value);
    } catch (const EDwJsonValueError&) {
        NotePassedOver(key);
    } catch (const EConvertError&) {
        NotePassedOver(key);
    }
}

}  // namespace

TDwJsonObject* FindAddonSetting(const TDwBasicJsonArray& settings, std::u16string_view identifier) {
    if (identifier.empty()) {
        return nullptr;
    }
    const std::int32_t count = JsonChildCount(settings);
    for (std::int32_t i = 0; i < count; ++i) {
        TDwJsonObject* record = JsonObjectAt(settings, i);
        if (record == nullptr) {
            continue;
        }
        std::u16string name;
        try {
            name = JsonGetString(*record, kDllName, u"");
        } catch (const EDwJsonValueError&) {
            NotePassedOver(kDllName);
            continue;
        }
        if (name == identifier) {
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

std::unique_ptr<TDwJsonObject> NewSettingsRecord(std::u16string_view identifier) {
    auto record = std::make_unique<TDwJsonObject>();
    AddJsonChild(*record, MakeJsonString(kDllName, std::u16string(identifier)));
    return record;
}

}  // namespace lithonote
