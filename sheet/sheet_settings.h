// The sheet add-on's settings: whether its column is shown and its display width, and their
// record in the host's settings container.
#pragma once
#include <cstdint>

#include "util/json/json_values.h"

namespace lithonote {

inline constexpr char16_t kSheetIdentifier[] = u"TEXT_COLUMN_PAVO_DLL";

struct TSheetSettings {
    bool Show = false;
    // Display width, 1/100 mm.
    std::int32_t Width = 200;

    // The width the host sees: the display width while shown, 0 while hidden.
    std::int32_t ShownWidth() const { return Show ? Width : 0; }
};

// Reads the add-on's record, when there is one; missing or unusable members keep their values.
void ReadSheetSettings(const TDwBasicJsonArray& settings, TSheetSettings& values);
// Adds a new record to the container, which owns it from then on.
void BuildSheetSettings(TDwBasicJsonArray& settings, const TSheetSettings& values);

}  // namespace lithonote
