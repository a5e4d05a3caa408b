// JSON text for lnhost's output, through nlohmann-json; the add-ons never see it.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "common/text_column_data.h"
#include "platform/utf8.h"

namespace lithonote::host {

// Members keep the order they are written in.
using Json = nlohmann::ordered_json;

// A UTF-16 text as a JSON string literal (quotes included).
inline std::string JsonString(std::u16string_view text) {
    return Json(platform::ToUtf8(text)).dump();
}

inline Json JsonValue(std::u16string_view text) {
    return Json(platform::ToUtf8(text));
}

// The UTF-16 text of a JSON member that must be a string; empty when it is absent.
inline std::u16string TextMember(const Json& object, const char* name) {
    if (!object.contains(name)) {
        return {};
    }
    return platform::FromUtf8(object.at(name).get<std::string>());
}

// A judgement table as [{"symbol": ..., "comment": ...}].
inline Json SymbolTableJson(const TtcSymbolCommentTable& table) {
    Json rows = Json::array();
    for (const auto& row : table.Rows) {
        rows.push_back({{"symbol", JsonValue(row.Symbol)}, {"comment", JsonValue(row.Comment)}});
    }
    return rows;
}

}  // namespace lithonote::host
