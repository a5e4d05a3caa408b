#include "ui_addon/settings_record.h"

#include <optional>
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

// The first member under the key, as the lookups find it; null when there is none.
const TDwBasicJsonObject* FirstMember(const TDwJsonObject& record, std::u16string_view key) {
    for (const auto& member : record.Children) {
        if (member && member->Key == key) {
            return member.get();
        }
    }
    return nullptr;
}

// A member is read only in a form it has, never by asking a host's value for one it lacks: the
// value's error would have to travel from the host's code back through the add-on's, and in
// the hosts' 32-bit build no exception crosses between modules (each unwinds its own frames
// alone), so the host would end. A container has no scalar form; a text is converted here,
// as the text value converts itself. Nothing: the member is passed over.
std::optional<std::int32_t> IntegerOf(const TDwBasicJsonObject& member) {
    if (!member.IsValue) {
        return std::nullopt;
    }
    if (member.Kind == kJsonKindString) {
        return TryStrToInt(member.AsString());
    }
    return member.AsInteger();
}

std::optional<bool> BooleanOf(const TDwBasicJsonObject& member) {
    if (!member.IsValue) {
        return std::nullopt;
    }
    return member.AsBoolean();
}

template <typename Value, typename Read>
void ReadMember(const TDwJsonObject& record, std::u16string_view key, Value& value, Read read) {
    const TDwBasicJsonObject* member = FirstMember(record, key);
    if (member == nullptr) {
        return;
    }
    std::optional<Value> read_value;
    try {
        read_value = read(*member);
    } catch (const EDwJsonValueError&) {
        // A value of a kind not known here, where its error can travel: passed over too.
    } catch (const EConvertError&) {
        // Likewise: its conversion failed.
    }
    if (read_value) {
        value = *read_value;
    } else {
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
        const TDwBasicJsonObject* name = FirstMember(*record, kDllName);
        if (name == nullptr) {
            continue;
        }
        // A container has no text: asked for one, the host's value would raise (see above).
        if (!name->IsValue) {
            NotePassedOver(kDllName);
            continue;
        }
        if (name->AsString() == identifier) {
            return record;
        }
    }
    return nullptr;
}

void ReadSettingMember(const TDwJsonObject& record, std::u16string_view key, std::int32_t& value) {
    ReadMember(record, key, value, &IntegerOf);
}

void ReadSettingMember(const TDwJsonObject& record, std::u16string_view key, bool& value) {
    ReadMember(record, key, value, &BooleanOf);
}

std::unique_ptr<TDwJsonObject> NewSettingsRecord(std::u16string_view identifier) {
    auto record = std::make_unique<TDwJsonObject>();
    AddJsonChild(*record, MakeJsonString(kDllName, std::u16string(identifier)));
    return record;
}

}  // namespace lithonote
