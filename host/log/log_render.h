// Draws a boring log with the viewer add-on's column in it: the layout (log_pages.h) from the
// host's own data and the data add-on's depth texts, drawn page by page on cairo; the viewer
// draws its column header and legend where the layout leaves room for them.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/basic_additional_data.h"
#include "host/addon_loading.h"
#include "host/log/boring_log_data.h"
#include "host/log/cairo_canvas.h"
#include "host/log/log_pages.h"
#include "host/trace_file.h"

namespace lithonote::host {

struct RenderOptions {
    std::filesystem::path output;
    std::int32_t form_code = 3400;
    LogLayout layout = LogLayout::Small;
    std::u16string title;  // the boring file's name, printed small in a corner
    std::int32_t scale = 100;
    std::optional<Paper> paper;  // none: one page as tall as the log
    // The columns and their order; none: every column that has data.
    std::optional<std::vector<ColumnChoice>> columns;
    BoringLogData host;  // the host's own data from the boring file
};

struct RenderResult {
    std::int32_t rows;
    std::int32_t legend_height;
    std::vector<std::filesystem::path> files;
    std::size_t pages;
};

// The viewer must already hold the boring (set_current_data) and its settings.
RenderResult RenderLog(const AddonLibrary& data_addon, const AddonLibrary& viewer,
                       TBasicAdditionalData* data, const RenderOptions& options, TraceFile& trace);

}  // namespace lithonote::host
