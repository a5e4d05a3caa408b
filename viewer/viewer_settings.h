// The viewer add-on's drawing settings and their record in the host's settings container.
#pragma once
#include <cstdint>

#include "util/json/json_values.h"

namespace lithonote {

inline constexpr char16_t kViewerIdentifier[] = u"TEXT_COLUMN_LOG_VIEWER_DLL";
// The insertion position when no host column was chosen.
inline constexpr std::int32_t kNoInsertPosition = 10000;

struct TViewerSettings {
    // Host column type of the column the text column follows.
    std::int32_t InsertPosition = 19;
    // Standard width, 1/100 mm.
    std::int32_t Width = 600;
    bool ShowLegend = true;
};

// Reads the add-on's record, when there is one; missing or unusable members keep their values.
void ReadViewerSettings(const TDwBasicJsonArray& settings, TViewerSettings& values);
// Adds a new record to the container, which owns it from then on. Earlier records stay.
void BuildViewerSettings(TDwBasicJsonArray& settings, const TViewerSettings& values);

}  // namespace lithonote
