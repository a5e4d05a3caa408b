// Lays out and draws a small boring log with the viewer add-on's column in it: lnhost's own
// columns, the text column where the viewer wants it, its header and legend drawn by the
// viewer, its body drawn by lnhost from the data add-on's depth texts.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/basic_additional_data.h"
#include "host/addon_library.h"
#include "host/cairo_canvas.h"
#include "host/trace_file.h"

namespace lithonote::host {

struct RenderOptions {
    std::filesystem::path output;
    std::int32_t form_code = 3400;
    LogLayout layout = LogLayout::Small;
    std::u16string title;  // printed above the log
};

struct RenderResult {
    std::int32_t rows;
    std::int32_t legend_height;
};

// The viewer must already hold the boring (set_current_data) and its settings.
RenderResult RenderLog(const AddonLibrary& data_addon, const AddonLibrary& viewer,
                       TBasicAdditionalData* data, const RenderOptions& options, TraceFile& trace);

}  // namespace lithonote::host
