// lnhost's settings file: a JSON array of the add-ons' records. It is read into the settings
// container that get_setting reads, and written back with the records build_setting makes.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "util/json/json_values.h"

namespace lithonote::host {

inline constexpr char kDefaultSettingsFile[] = "lnhost-settings.json";
// At most this many arrays and objects inside one another; a file nested deeper is refused.
inline constexpr int kMaxSettingsDepth = 64;

class SettingsFile {
  public:
    // A missing file is an empty array; a file that is not a JSON array, or nests deeper than
    // kMaxSettingsDepth, throws std::runtime_error naming it.
    explicit SettingsFile(std::filesystem::path file);

    // The records as JSON values in an array of their own, for get_setting. Numbers outside 32
    // bits and other values without a kind of their own are kept as their JSON text; arrays
    // stay arrays.
    std::unique_ptr<TDwJsonArray> Container() const;

    // Replaces the add-on's records (by "dll_name") with what build_setting added to the
    // container, keeping every other record as it was; then writes the file.
    void Replace(const std::u16string& identifier, const TDwBasicJsonArray& built);
    void Write() const;

    const nlohmann::ordered_json& Records() const { return records_; }

  private:
    std::filesystem::path file_;
    nlohmann::ordered_json records_;
};

// A JSON value as the add-ons' value classes, and back.
std::unique_ptr<TDwBasicJsonObject> ToDw(const std::string& key,
                                         const nlohmann::ordered_json& value);
nlohmann::ordered_json FromDw(const TDwBasicJsonObject& value);

}  // namespace lithonote::host
