/*
 * Reads lnhost's settings file into a JSON array and converts between it and the add-ons' JSON
 * value classes. Container turns each record into those values for get_setting, Replace swaps one
 * add-on's records for those build_setting produced, and Write saves the array. The depth limit
 * applied during parsing bounds how deep the recursive ToDw goes on a file's records.
 */
#include "host/settings_file.h"

#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/file_bytes.h"
#include "platform/utf8.h"

namespace lithonote::host {

using json = nlohmann::ordered_json;

namespace {

// Unsigned values above INT32_MAX and all non-integers fail. For example, 3000000000 does not fit,
// while -5 does.
bool FitsInt32(const json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= std::numeric_limits<std::int32_t>::min() &&
               number <= std::numeric_limits<std::int32_t>::max();
    }
    return false;
}

// Returns an empty string for a record that is not an object, or whose dll_name is missing or not
// a string.
std::u16string DllNameOf(const json& record) {
    if (!record.is_object()) {
        return {};
    }
    const auto found = record.find("dll_name");
    if (found == record.end() || !found->is_string()) {
        return {};
    }
    return platform::FromUtf8(found->get<std::string>());
}

}  // namespace

// Booleans are tested before integers and integers before strings. Anything left, such as floats
// or null, is kept as its JSON text: 1.5 becomes the string "1.5". Array elements get empty keys.
std::unique_ptr<TDwBasicJsonObject> ToDw(const std::string& key, const json& value) {
    const std::u16string dw_key = platform::FromUtf8(key);
    if (value.is_object()) {
        auto container = std::make_unique<TDwJsonObject>(dw_key);
        for (const auto& [member, child] : value.items()) {
            AddJsonChild(*container, ToDw(member, child));
        }
        return container;
    }
    if (value.is_array()) {
        auto container = std::make_unique<TDwJsonArray>(dw_key);
        for (const auto& child : value) {
            AddJsonChild(*container, ToDw("", child));
        }
        return container;
    }
    if (value.is_boolean()) {
        return MakeJsonBoolean(dw_key, value.get<bool>());
    }
    if (FitsInt32(value)) {
        // The get<std::int64_t> cannot overflow here, because FitsInt32 has already bounded the
        // value.
        return MakeJsonInteger(dw_key, static_cast<std::int32_t>(value.get<std::int64_t>()));
    }
    if (value.is_string()) {
        return MakeJsonString(dw_key, platform::FromUtf8(value.get<std::string>()));
    }
    return MakeJsonString(dw_key, platform::FromUtf8(value.dump()));
}

// The TDwJsonArray test comes first, so a value that passes both casts is read as an array. Other
// containers become objects keyed by their children's keys.
json FromDw(const TDwBasicJsonObject& value) {
    if (const auto* array = dynamic_cast<const TDwJsonArray*>(&value)) {
        json items = json::array();
        for (const auto& child : array->Children) {
            items.push_back(FromDw(*child));
        }
        return items;
    }
    if (const auto* container = dynamic_cast<const TDwBasicJsonArray*>(&value)) {
        json object = json::object();
        for (const auto& child : container->Children) {
            const std::string key = platform::ToUtf8(child->Key);
            if (!object.contains(key)) {  // the first of equal keys is the one read
                object[key] = FromDw(*child);
            }
        }
        return object;
    }
    // Any kind other than integer and boolean is read as a string, so a value that ToDw kept as
    // text returns as a string: 1.5 goes out as "1.5" and comes back as "1.5", not 1.5.
    switch (value.Kind) {
        case kJsonKindInteger:
            return value.AsInteger();
        case kJsonKindBoolean:
            return value.AsBoolean();
        default:
            return platform::ToUtf8(value.AsString());
    }
}

// A file that cannot be opened leaves the empty array without an error.
SettingsFile::SettingsFile(std::filesystem::path file)
    : file_(std::move(file)), records_(json::array()) {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        return;
    }
    // Records nest two levels. A file nested much deeper is refused as it is read: turning it
    // into the add-ons' values and writing it back would take the stack level by level.
    const auto within_depth = [this](int depth, json::parse_event_t event, json&) {
        const bool opens =
            event == json::parse_event_t::array_start || event == json::parse_event_t::object_start;
        // Opening a container at depth kMaxSettingsDepth or deeper throws. The exception is a
        // std::runtime_error, not a json::exception, so it passes through the catch below
        // unchanged.
        if (opens && depth >= kMaxSettingsDepth) {
            throw std::runtime_error(file_.string() + ": more than " +
                                     std::to_string(kMaxSettingsDepth) +
                                     " arrays and objects inside one another");
        }
        return true;
    };
    try {
        records_ = json::parse(in, within_depth);
    } catch (const json::exception& error) {
        throw std::runtime_error(file_.string() + ": not JSON: " + error.what());
    }
    // A file holding a single object or a number is refused here.
    if (!records_.is_array()) {
        throw std::runtime_error(file_.string() + ": the settings file must be a JSON array");
    }
}

// Each record is converted with an empty key, in file order.
std::unique_ptr<TDwJsonArray> SettingsFile::Container() const {
    auto container = std::make_unique<TDwJsonArray>();
    for (const auto& record : records_) {
        AddJsonChild(*container, ToDw("", record));
    }
    return container;
}

// Records whose dll_name equals the identifier are dropped, and the others keep their order. The
// built records are appended after them. Nothing is written until Write is called.
void SettingsFile::Replace(const std::u16string& identifier, const TDwBasicJsonArray& built) {
    json kept = json::array();
    for (const auto& record : records_) {
        if (DllNameOf(record) != identifier) {
            kept.push_back(record);
        }
    }
    for (const auto& record : built.Children) {
        kept.push_back(FromDw(*record));
    }
    records_ = std::move(kept);
}

// Indents by two spaces and ends with a newline; the bytes go through WriteFileBytes.
void SettingsFile::Write() const {
    platform::WriteFileBytes(file_, records_.dump(2) + "\n");
}

}  // namespace lithonote::host
