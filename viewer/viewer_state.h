// The viewer add-on's module-wide state: made when the library is loaded, gone when it is
// unloaded.
#pragma once
#include <cstdint>

#include "interface/host_callbacks.h"
#include "viewer/current_data.h"
#include "viewer/viewer_settings.h"

namespace lithonote {

struct TViewerState {
    TCurrentData current;
    TViewerSettings settings;
    DataAccesser data_accesser = nullptr;
    InfoAccesser info_accesser = nullptr;
    UpdateViewCallback update_view = nullptr;
    GetColumnAccesser get_column_accesser = nullptr;
    OutputLanguageAccesser output_language_accesser = nullptr;

    // The language of the drawn output: the host's answer, Japanese without an accesser.
    std::int32_t OutputLanguage() const;
};

TViewerState& Viewer();

}  // namespace lithonote
