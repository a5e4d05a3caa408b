/*
 * Lays out and draws a small boring log. It checks that the viewer's column is a depth-text column
 * the data add-on can read, places lnhost's own columns with the viewer's text column among them,
 * and reads the depth texts from the data add-on. The page size follows from the deepest depth and
 * from the legend size the viewer reports on a blank context, so that sizing has to happen before
 * the canvas is made. Add-on calls are written to the trace with their arguments and results, and
 * the drawing calls the viewer makes pass through a tracing context to the trace as well.
 */
#include "host/log_render.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "common/depth.h"
#include "common/version_code.h"
#include "host/log_columns.h"
#include "interface/data_exports.h"
#include "interface/viewer_exports.h"
#include "platform/utf8.h"

namespace lithonote::host {
namespace {

using json = nlohmann::ordered_json;

// Every viewer export called below takes this code as its first argument.
constexpr auto kViewerCode = static_cast<std::int32_t>(kLogViewerCode);
// Page lengths are in 1/100 mm, so this margin is 10 mm.
constexpr std::int32_t kMargin = 1000;
constexpr std::int32_t kTitleHeight = 700;
constexpr std::int32_t kHeaderHeight = 3000;  // room for a header of nine characters
constexpr std::int32_t kLegendGap = 800;
// At 1:100 one metre of ground is 10 mm on paper, which is 1000 units.
constexpr std::int32_t kUnitsPerMetre = 1000;  // 1:100, in 1/100 mm
// A log shallower than this is still drawn this many metres deep; see the metres computed in
// RenderLog.
constexpr std::int32_t kMinimumMetres = 5;

// x is the left edge on the page; each column starts where the previous one ends, with no gap.
struct PlacedColumn {
    std::int32_t x;
    std::int32_t width;
    std::u16string caption;
    std::int32_t type;  // -1: the add-on's text column
};

// scaled holds metres times 100000, so 2.35 m is 235000.
struct DepthRow {
    std::int32_t scaled;  // metres * 10^5
    std::u16string text;
};

// The add-on's column goes after the host column of the insertion position's type, or last.
std::vector<PlacedColumn> PlaceColumns(const TColumnDescription& text_column, std::int32_t left) {
    std::vector<PlacedColumn> columns;
    std::int32_t x = left;
    bool inserted = false;
    const auto add = [&](std::int32_t width, const std::u16string& caption, std::int32_t type) {
        columns.push_back({x, width, caption, type});
        x += width;
    };
    for (const auto& column : LogColumns()) {
        add(column.width, column.caption, column.type);
        if (!inserted && column.type == text_column.InsertPosition) {
            add(text_column.Width, text_column.Caption, -1);
            inserted = true;
        }
    }
    if (!inserted) {
        add(text_column.Width, text_column.Caption, -1);
    }
    return columns;
}

// Uses a two-call protocol for each row of column 0: first with no depth or buffer to learn the
// needed length, then with a buffer that size. Rows whose first answer is zero or less are
// skipped, and rows whose second call returns non-zero or a null depth are dropped. The kept rows
// stay in the order the add-on gives them.
std::vector<DepthRow> ReadDepthTexts(const AddonLibrary& data_addon, TBasicAdditionalData* data,
                                     TraceFile& trace) {
    const auto count_fn = data_addon.Export<GetDepthTextCountFn>("get_depth_text_count");
    const auto text_fn = data_addon.Export<GetDepthTextFn>("get_depth_text");
    const std::int32_t count = count_fn(data, 0);
    trace.Call("get_depth_text_count", json{"data", 0}, count);
    std::vector<DepthRow> rows;
    for (std::int32_t row = 0; row < count; ++row) {
        const std::int32_t needed = text_fn(data, 0, row, nullptr, nullptr, 0);
        trace.Call("get_depth_text", json{"data", 0, row, nullptr, nullptr, 0}, needed);
        if (needed <= 0) {
            continue;
        }
        std::u16string buffer(static_cast<std::size_t>(needed), u'\0');
        TDepth depth;
        const std::int32_t result = text_fn(data, 0, row, &depth, buffer.data(), needed);
        // Cuts the string at its first NUL, so a terminator or padding counted in needed does not
        // end up in the text.
        buffer.resize(std::char_traits<char16_t>::length(buffer.c_str()));
        trace.Call(
            "get_depth_text", json{"data", 0, row, "depth", "buffer", needed}, result,
            json{{"depth", platform::ToUtf8(depth.GetText())}, {"text", platform::ToUtf8(buffer)}});
        if (result == 0 && !depth.IsNull()) {
            rows.push_back({depth.ScaledValue, buffer});
        }
    }
    return rows;
}

// Multiplies in 64 bits before dividing, so large depths do not overflow. For example, 235000
// gives 235000 * 1000 / 100000 = 2350 units below the body top. The division truncates toward
// zero.
std::int32_t DepthToY(std::int64_t scaled) {
    return static_cast<std::int32_t>(scaled * kUnitsPerMetre / 100000);
}

std::u16string MetresText(std::int32_t metres) {
    return platform::FromUtf8(std::to_string(metres));
}

}  // namespace

RenderResult RenderLog(const AddonLibrary& data_addon, const AddonLibrary& viewer,
                       TBasicAdditionalData* data, const RenderOptions& options, TraceFile& trace) {
    const std::int32_t depth_column =
        viewer.Export<IsDepthTextColumnFn>("is_depth_text_column")(kViewerCode);
    trace.Call("is_depth_text_column", json{kViewerCode}, depth_column);
    const std::int32_t data_id = viewer.Export<GetDataIdFn>("get_data_id")(kViewerCode);
    trace.Call("get_data_id", json{kViewerCode}, data_id);
    const std::int32_t readable = data_addon.Export<IsDepthTextFn>("is_depth_text")(data_id);
    // Both answers must be exactly 1; any other value stops the render before anything is drawn.
    if (depth_column != 1 || readable != 1) {
        throw std::runtime_error("the viewer's column is not a depth-text column of the data type");
    }
    // Starts zeroed, so a viewer that leaves the width unset is refused by the width check below.
    TColumnDescription text_column{0, u"", 0, 0};
    viewer.Export<GetColumnFn>("get_column")(kViewerCode, &text_column);
    trace.Call("get_column", json{kViewerCode, "column"}, nullptr,
               json{{"insert_position", text_column.InsertPosition},
                    {"caption", platform::ToUtf8(text_column.Caption)},
                    {"width", text_column.Width},
                    {"second_width", text_column.SecondWidth}});
    // Accepts widths from 1 to 100000 units, which is at most one metre on the page.
    if (text_column.Width <= 0 || text_column.Width > 100000) {
        throw std::runtime_error("the viewer asks for a column width of " +
                                 std::to_string(text_column.Width));
    }
    const auto rows = ReadDepthTexts(data_addon, data, trace);
    // Starting at 0 means negative depths never reduce the page height.
    std::int64_t deepest = 0;
    for (const auto& row : rows) {
        deepest = std::max<std::int64_t>(deepest, row.scaled);
    }
    // The whole metres of the deepest row plus one, but never fewer than five. For example, 7.34 m
    // (734000) gives 7 + 1 = 8 metres, and 1.2345 m gives 2, raised to 5.
    const auto metres = std::max(kMinimumMetres, static_cast<std::int32_t>(deepest / 100000) + 1);
    const std::int32_t body_height = metres * kUnitsPerMetre;

    const auto columns = PlaceColumns(text_column, kMargin);
    // columns is never empty, because PlaceColumns always adds the text column.
    const std::int32_t log_right = columns.back().x + columns.back().width;
    const std::int32_t header_top = kMargin + kTitleHeight;
    const std::int32_t body_top = header_top + kHeaderHeight;

    // The legend's size needs a context before the page exists: ask a blank one.
    BlankContext sizing(options.layout == LogLayout::Large, options.form_code);
    // Stays {0, 0} if the viewer writes nothing into it.
    std::int32_t legend_size[2] = {0, 0};
    const auto sizing_call = [&](TDrawingContext& context) {
        TracingContext traced(context, [&](const DrawCall& call) { trace.Op(call); });
        const std::int32_t shown =
            viewer.Export<GetLegendSizeFn>("get_legend_size")(kViewerCode, &traced, legend_size);
        trace.Call("get_legend_size", json{kViewerCode, "context", "size"}, shown,
                   json{legend_size[0], legend_size[1]});
        return shown;
    };
    // The legend counts as shown only when get_legend_size returns exactly 1.
    const bool legend_shown = sizing_call(sizing) == 1;
    const std::int32_t legend_x = log_right + kLegendGap;
    // The legend's width widens the page only when it is shown.
    const std::int32_t page_width =
        (legend_shown ? legend_x + legend_size[0] : log_right) + kMargin;
    // The page is as tall as the deeper of the log body and the legend, which hangs from the
    // header top.
    const std::int32_t page_height =
        std::max(body_top + body_height, header_top + legend_size[1]) + kMargin;

    CairoCanvas canvas(options.output, page_width, page_height, options.layout, options.form_code);
    // Wraps the canvas, so drawing done by the viewer through this context is traced.
    TracingContext traced(canvas, [&](const DrawCall& call) { trace.Op(call); });
    TDrawingSurface& draw = canvas.Draw();

    // The title and lnhost's own columns.
    draw.SetFontSize(canvas.ChooseSize(9, 11));
    draw.StyleSelector().SelectStyle(kStyleCaption);
    draw.DrawText(kMargin, kMargin, kAnchorTopLeft, options.title);
    for (const auto& column : columns) {
        // Frames every column from the header top to the body bottom, including the text column
        // whose header the viewer draws.
        canvas.Rectangle(column.x, header_top, column.width, kHeaderHeight + body_height);
        if (column.type == -1) {
            continue;
        }
        draw.StyleSelector().SelectStyle(kStyleCaption);
        draw.SetFontSize(canvas.ChooseSize(7, 9));
        draw.DrawCellText(column.x + column.width / 2, header_top + kHeaderHeight / 2, column.width,
                          kAnchorMiddleCentre, column.caption);
    }
    // Separates the headers from the body across every column.
    canvas.Line(kMargin, body_top, log_right, body_top);
    draw.StyleSelector().SelectStyle(kStyleLines);
    draw.SetFontSize(canvas.ChooseSize(6, 8));
    for (const auto& column : columns) {
        if (column.type == 5) {  // the depth scale: a tick every 0.5 m, metres labelled
            // Ticks fall every 500 units from 0.5 m down to half a metre above the bottom, which
            // is the frame's edge. Whole metres get a 300-unit tick and a label, half metres a
            // 150-unit tick. With 5 metres, half runs from 1 to 9 and the labels read 1 to 4.
            for (std::int32_t half = 1; half < 2 * metres; ++half) {
                const std::int32_t y = body_top + half * kUnitsPerMetre / 2;
                const bool whole = half % 2 == 0;
                canvas.Line(column.x + column.width - (whole ? 300 : 150), y,
                            column.x + column.width, y);
                if (whole) {
                    draw.DrawText(column.x + 150, y - 100, kAnchorMiddleLeft, MetresText(half / 2));
                }
            }
        } else if (column.type == 8) {  // 深度: the bottom depth of each interval
            for (const auto& row : rows) {
                draw.DrawText(column.x + 100, body_top + DepthToY(row.scaled) - 100,
                              kAnchorMiddleLeft, TDepth(row.scaled).GetText());
            }
        } else if (column.type == 19) {  // 柱状図: the interval boundaries
            for (const auto& row : rows) {
                const std::int32_t y = body_top + DepthToY(row.scaled);
                canvas.Line(column.x, y, column.x + column.width, y);
            }
        }
    }

    // The text column: header by the viewer, body by lnhost from the depth texts.
    for (const auto& column : columns) {
        if (column.type != -1) {
            continue;
        }
        // Moves the origin to the column's top-left so the viewer draws its header in column
        // coordinates. The reset afterwards returns all later drawing to page coordinates.
        canvas.SetOrigin(column.x, header_top);
        const std::int32_t drawn = viewer.Export<DrawColumnHeaderFn>("draw_column_header")(
            kViewerCode, &traced, column.width);
        trace.Call("draw_column_header", json{kViewerCode, "context", column.width}, drawn);
        canvas.SetOrigin(0, 0);
        // Its result is only traced; lnhost draws the body itself below.
        const std::int32_t body =
            viewer.Export<DrawColumnFn>("draw_column")(kViewerCode, nullptr, nullptr);
        trace.Call("draw_column", json{kViewerCode, nullptr, nullptr}, body);
        draw.StyleSelector().SelectStyle(kStyleLines);
        draw.SetFontSize(canvas.ChooseSize(8, 10));
        // top is the lower edge of the previous interval, so the first interval starts at the body
        // top.
        std::int32_t top = body_top;
        for (const auto& row : rows) {
            const std::int32_t bottom = body_top + DepthToY(row.scaled);
            // Text is drawn only for an interval of positive height. For rows at 1.5 m and 3.0 m,
            // the texts are centred 750 and 2250 units below the body top. A row no deeper than
            // the one before still gets its line but no text, and because top only moves down, it
            // does not shift later intervals.
            if (bottom > top) {
                draw.DrawCellText(column.x + column.width / 2, (top + bottom) / 2, column.width,
                                  kAnchorMiddleCentre, row.text);
            }
            canvas.Line(column.x, bottom, column.x + column.width, bottom);
            top = std::max(top, bottom);
        }
    }

    // The legend beside the log.
    const std::int32_t legend_height =
        viewer.Export<Legend2Fn>("legend2")(kViewerCode, &traced, legend_x, header_top);
    trace.Call("legend2", json{kViewerCode, "context", legend_x, header_top}, legend_height);
    // Called only after every drawing step, including the viewer's legend.
    canvas.Finish();
    // rows counts only the depth texts kept by ReadDepthTexts.
    return {static_cast<std::int32_t>(rows.size()), legend_height};
}

}  // namespace lithonote::host
