/*
 * RenderLog gathers the log's content from the two add-ons and draws it. It first reads the
 * viewer's column description, which may throw, then the data add-on's depth texts, then the
 * legend size from a blank context, because LayOutLog needs that size before any canvas exists.
 * The host's data is added to this into a LogContent, and LayOutLog turns it into pages of marks.
 * Each page is then drawn on one cairo canvas, and the viewer draws its header and legend through
 * a context that traces each drawing call. Each add-on call made here is also recorded in the
 * trace, with its arguments and its answer.
 */
#include "host/log/log_render.h"

#include <stdexcept>
#include <vector>

#include "common/depth.h"
#include "common/version_code.h"
#include "interface/data_exports.h"
#include "interface/viewer_exports.h"
#include "platform/utf8.h"
#include "sdk/blank_drawing_context.h"
#include "sdk/depth_texts.h"

namespace lithonote::host {
namespace {

using json = nlohmann::ordered_json;

// Passed as the first argument to every viewer export called here.
constexpr auto kViewerCode = static_cast<std::int32_t>(kLogViewerCode);

// The column's body: the rows with a depth, the calls traced from what each answered.
std::vector<TextRow> ReadTextRows(const AddonLibrary& data_addon, TBasicAdditionalData* data,
                                  TraceFile& trace) {
    // The texts are read in one go, and the calls are traced afterwards from the results: the
    // count first, then, for each row, a sizing call followed by a filling call.
    const std::vector<sdk::DepthText> read = sdk::ReadDepthTexts(data_addon, data);
    trace.Call("get_depth_text_count", json{"data", 0}, read.size());
    std::vector<TextRow> rows;
    for (std::size_t row = 0; row < read.size(); ++row) {
        const auto& [depth, text] = read[row];
        // The sizing call's traced answer is the text's length plus one, so a four-character text
        // gives 5.
        const auto needed = static_cast<std::int32_t>(text.size() + 1);
        trace.Call("get_depth_text", json{"data", 0, row, nullptr, nullptr, 0}, needed);
        trace.Call(
            "get_depth_text", json{"data", 0, row, "depth", "buffer", needed}, 0,
            json{{"depth", platform::ToUtf8(depth.GetText())}, {"text", platform::ToUtf8(text)}});
        // A row with a null depth is still traced but is not kept, so the returned count can be
        // lower than the count traced above.
        if (!depth.IsNull()) {
            rows.push_back({depth.ScaledValue, text});
        }
    }
    return rows;
}

// The viewer's column: refused unless it is a depth-text column of the data type.
TColumnDescription ReadTextColumn(const AddonLibrary& data_addon, const AddonLibrary& viewer,
                                  TraceFile& trace) {
    // Both answers must be exactly 1; any other value, including 0 or 2, throws below.
    const std::int32_t depth_column = viewer.Export<exports::IsDepthTextColumn>()(kViewerCode);
    trace.Call("is_depth_text_column", json{kViewerCode}, depth_column);
    const std::int32_t data_id = viewer.Export<exports::GetDataId>()(kViewerCode);
    trace.Call("get_data_id", json{kViewerCode}, data_id);
    const std::int32_t readable = data_addon.Export<exports::IsDepthText>()(data_id);
    if (depth_column != 1 || readable != 1) {
        throw std::runtime_error("the viewer's column is not a depth-text column of the data type");
    }
    // Starts zeroed, so a viewer that fills nothing leaves a width of 0, which the range check
    // rejects.
    TColumnDescription text_column{0, u"", 0, 0};
    viewer.Export<exports::GetColumn>()(kViewerCode, &text_column);
    trace.Call("get_column", json{kViewerCode, "column"}, nullptr,
               json{{"insert_position", text_column.InsertPosition},
                    {"caption", platform::ToUtf8(text_column.Caption)},
                    {"width", text_column.Width},
                    {"second_width", text_column.SecondWidth}});
    // The width is in page units (1/100 mm), so the allowed range of 1 to 100000 covers up to one
    // metre.
    if (text_column.Width <= 0 || text_column.Width > 100000) {
        throw std::runtime_error("the viewer asks for a column width of " +
                                 std::to_string(text_column.Width));
    }
    return text_column;
}

// The legend's size needs a context before the page exists: ask a blank one.
void ReadLegendSize(const AddonLibrary& viewer, const RenderOptions& options, LogContent& content,
                    TraceFile& trace) {
    // Uses the same large-layout choice and form code as the canvas later, so the size measured
    // here matches the one drawn.
    sdk::BlankDrawingContext sizing(options.layout == LogLayout::Large, options.form_code);
    TracingContext traced(sizing, [&](const DrawCall& call) { trace.Op(call); });
    std::int32_t size[2] = {0, 0};
    const std::int32_t shown = viewer.Export<exports::GetLegendSize>()(kViewerCode, &traced, size);
    trace.Call("get_legend_size", json{kViewerCode, "context", "size"}, shown,
               json{size[0], size[1]});
    // Only an answer of 1 reserves room for the legend; the size is stored either way.
    content.viewer_legend = shown == 1;
    content.viewer_legend_width = size[0];
    content.viewer_legend_height = size[1];
}

json Corners(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    return json{x1, y1, x2, y2};
}

// The host's own marks in the trace: lines, frames, fills and dots where they are, each text
// with its box, for a checker of the layout.
json TracedMark(std::size_t page, const LogMark& mark) {
    // Indexed by the MarkKind order (Line, Frame, Pattern, Dot, Text), so Pattern is written as
    // "fill"; a new kind needs an entry here in the same place.
    static constexpr const char* kKinds[] = {"line", "frame", "fill", "dot", "text"};
    // Pages are numbered from 1 in the trace.
    json line{{"page", page + 1}, {"host", kKinds[static_cast<int>(mark.kind)]}};
    if (mark.kind == MarkKind::Text) {
        line["box"] = Corners(mark.box.x1, mark.box.y1, mark.box.x2, mark.box.y2);
        line["text"] = platform::ToUtf8(mark.text);
        line["points"] = mark.points;
    } else if (mark.kind == MarkKind::Dot) {
        line["at"] = json{mark.x, mark.y};
    } else {
        line["at"] = Corners(mark.x, mark.y, mark.x2, mark.y2);
    }
    return line;
}

json TracedPage(const LogPages& log, std::size_t index) {
    json columns = json::array();
    for (const auto& column : log.columns) {
        columns.push_back({{"caption", platform::ToUtf8(column.caption)},
                           {"x", column.x},
                           {"width", column.width}});
    }
    const LogPage& page = log.pages[index];
    // The body runs from the top shared by all pages to this page's own bottom.
    return json{{"page", index + 1},
                {"size", json{log.width, log.height}},
                {"depths", json{page.top, page.bottom}},
                {"body", json{log.body_top, page.body_bottom}},
                {"columns", std::move(columns)}};
}

void DrawMarks(CairoCanvas& canvas, const std::vector<LogMark>& marks) {
    TDrawingSurface& draw = canvas.Draw();
    for (const auto& mark : marks) {
        switch (mark.kind) {
            case MarkKind::Line:
                canvas.Line(mark.x, mark.y, mark.x2, mark.y2);
                break;
            case MarkKind::Frame:
                // The canvas takes a width and a height, hence the differences; a frame from (10,
                // 20) to (110, 70) becomes 100 by 50.
                canvas.Rectangle(mark.x, mark.y, mark.x2 - mark.x, mark.y2 - mark.y);
                break;
            case MarkKind::Pattern:
                canvas.Pattern(mark.x, mark.y, mark.x2, mark.y2, mark.group);
                break;
            case MarkKind::Dot:
                canvas.Dot(mark.x, mark.y);
                break;
            case MarkKind::Text:
                // The style and the size are set again for each text, because bold and plain texts
                // at different sizes can follow one another.
                draw.StyleSelector().SelectStyle(mark.bold ? kStyleCaption : kStyleLines);
                draw.SetFontSize(mark.points);
                draw.DrawText(mark.x, mark.y, mark.anchor, mark.text);
                break;
        }
    }
}

void TracePage(TraceFile& trace, const LogPages& log, std::size_t index) {
    // Skips building the JSON entirely when tracing is off.
    if (!trace.Enabled()) {
        return;
    }
    trace.Record(TracedPage(log, index));
    for (const auto& mark : log.pages[index].marks) {
        trace.Record(TracedMark(index, mark));
    }
}

}  // namespace

RenderResult RenderLog(const AddonLibrary& data_addon, const AddonLibrary& viewer,
                       TBasicAdditionalData* data, const RenderOptions& options, TraceFile& trace) {
    const TColumnDescription text_column = ReadTextColumn(data_addon, viewer, trace);
    LogContent content;
    content.title = options.title;
    content.host = options.host;
    content.text_rows = ReadTextRows(data_addon, data, trace);
    content.text_caption = text_column.Caption;
    content.text_width = text_column.Width;
    content.insert_position = text_column.InsertPosition;
    ReadLegendSize(viewer, options, content, trace);

    const TextMeter meter;
    const PageSettings settings{options.scale, options.paper, options.layout == LogLayout::Large,
                                options.columns};
    const LogPages log = LayOutLog(
        content, settings,
        [&](const std::u16string& text, std::int32_t points) { return meter.Width(text, points); });

    // One canvas holds every page, and each page has the layout's size.
    CairoCanvas canvas(options.output, log.width, log.height, options.layout, options.form_code,
                       options.paper.has_value());
    TracingContext traced(canvas, [&](const DrawCall& call) { trace.Op(call); });
    const PlacedColumn* column = log.TextColumn();
    std::int32_t legend_height = 0;
    for (std::size_t index = 0; index < log.pages.size(); ++index) {
        const LogPage& page = log.pages[index];
        // The canvas starts on its first page, so a new page is begun only before the second and
        // each later one.
        if (index > 0) {
            canvas.NextPage();
        }
        TracePage(trace, log, index);
        DrawMarks(canvas, page.marks);
        // A page of legends only (bottom equal to top) gets no header. The origin is moved to the
        // column's top left for the viewer, then reset, because the next page's marks use absolute
        // page coordinates.
        if (page.bottom > page.top && column != nullptr) {
            canvas.SetOrigin(column->x, log.header_top);
            const std::int32_t drawn =
                viewer.Export<exports::DrawColumnHeader>()(kViewerCode, &traced, column->width);
            trace.Call("draw_column_header", json{kViewerCode, "context", column->width}, drawn);
            canvas.SetOrigin(0, 0);
        }
        // Asked only once, with no context and no surface; its answer is only traced.
        if (index == 0) {
            // The viewer leaves the column's body to the host.
            const std::int32_t body =
                viewer.Export<exports::DrawColumn>()(kViewerCode, nullptr, nullptr);
            trace.Call("draw_column", json{kViewerCode, nullptr, nullptr}, body);
        }
        // If several pages carried the legend, the last answer would win; it stays 0 when no page
        // has one.
        if (page.viewer_legend) {
            legend_height =
                viewer.Export<exports::Legend2>()(kViewerCode, &traced, log.legend_x, log.legend_y);
            trace.Call("legend2", json{kViewerCode, "context", log.legend_x, log.legend_y},
                       legend_height);
        }
    }
    canvas.Finish();
    // The row count covers only the rows that have a depth, and not every text that was read.
    return {static_cast<std::int32_t>(content.text_rows.size()), legend_height, canvas.Files(),
            log.pages.size()};
}

}  // namespace lithonote::host
