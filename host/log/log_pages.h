// The layout of a log, apart from its drawing: where each column stands, which depths each page
// shows, and every line, text, fill and point lnhost draws itself, in page units (1/100 mm).
// The viewer add-on draws its header and legend where the layout leaves room for them.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/log/boring_log_data.h"
#include "host/log/log_columns.h"

namespace lithonote::host {

struct Paper {
    std::int32_t width;  // 1/100 mm
    std::int32_t height;
};

struct PageSettings {
    std::int32_t scale = 100;    // 1:scale
    std::optional<Paper> paper;  // none: one page as tall as the log
    bool large_layout = false;   // the larger font sizes
    // The columns and their order (--columns); none: every column that has data, in log order.
    std::optional<std::vector<ColumnChoice>> columns;
};

// One row of the add-on's column: its bottom depth and its text.
struct TextRow {
    ScaledDepth depth;
    std::u16string text;
};

struct LogContent {
    std::u16string title;  // the boring file's name, printed small in a corner
    BoringLogData host;    // the host's own data; empty for a file without it
    std::vector<TextRow> text_rows;
    std::u16string text_caption;
    std::int32_t text_width = 0;
    std::int32_t insert_position = 0;  // the host column type the add-on's column follows
    bool viewer_legend = false;
    std::int32_t viewer_legend_width = 0;
    std::int32_t viewer_legend_height = 0;
};

enum class MarkKind {
    Line,     // (x, y) to (x2, y2)
    Frame,    // the rectangle from (x, y) to (x2, y2)
    Pattern,  // the rectangle from (x, y) to (x2, y2) filled with the group's hatch
    Dot,      // a filled point at (x, y)
    Text,     // one line of text at (x, y) by its anchor, never narrowed
};

// A rectangle on the page; a text's box is the height of its line and its measured width.
struct Box {
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
    bool Overlaps(const Box& other) const {
        return x1 < other.x2 && other.x1 < x2 && y1 < other.y2 && other.y1 < y2;
    }
};

struct LogMark {
    MarkKind kind;
    std::int32_t x;
    std::int32_t y;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
    std::u16string text{};
    std::int32_t anchor = 0;
    std::int32_t points = 0;
    bool bold = false;
    LogPattern group = LogPattern::Other;
    Box box{};  // a text's
};

struct PlacedColumn {
    std::int32_t x;
    std::int32_t width;
    std::u16string caption;
    std::optional<HostColumnType> type;  // none: the add-on's text column
};

struct LogPage {
    ScaledDepth top;     // the depths its body shows
    ScaledDepth bottom;  // equal to top on a page of legends only
    std::int32_t body_bottom;
    std::vector<LogMark> marks;
    bool viewer_legend = false;  // the viewer's legend goes on this page
};

struct LogPages {
    std::int32_t width;  // of every page
    std::int32_t height;
    std::int32_t scale;
    ScaledDepth page_depth = 0;  // the depths a full page shows; 0: one page for the whole log
    std::int32_t header_top;     // the column headers' top, under the header block
    std::int32_t body_top;
    std::vector<PlacedColumn> columns;
    std::vector<LogPage> pages;
    std::int32_t legend_x = 0;  // the viewer's legend's top left
    std::int32_t legend_y = 0;

    // The add-on's text column, or null when it is left out (no rows, or not chosen).
    const PlacedColumn* TextColumn() const;
    // The height on a page whose body starts at the depth top.
    std::int32_t YOf(ScaledDepth depth, ScaledDepth top) const;
};

// The width a text takes at a font size, in 1/100 mm.
using TextMeasure = std::function<std::int32_t(const std::u16string& text, std::int32_t points)>;

// Throws std::runtime_error when the log does not fit the paper's width.
LogPages LayOutLog(const LogContent& content, const PageSettings& settings,
                   const TextMeasure& measure);

}  // namespace lithonote::host
