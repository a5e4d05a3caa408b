/*
 * Lays out and draws what each page has outside the columns' bodies. LayOutHeader gathers the
 * header fields and measures each one as a label cell and a value cell. It packs the cells left to
 * right into rows, starting a new row when the next cell would pass the right margin. The block's
 * bottom is where the column heads begin. PageFrameMarks then draws the heading, the corner title,
 * those cells and the page number, and ColumnHeadMarks draws each column's frame and caption.
 */
#include "host/log/log_frame.h"

#include <algorithm>

#include "interface/drawing.h"

namespace lithonote::host {
namespace {

constexpr std::int32_t kCellPadding = 80;   // a header cell's text from its frame, up and down
constexpr std::int32_t kHeadingGap = 200;   // under the heading, under the header block
constexpr std::int32_t kSubHeading = 800;   // the bottom of a column's head, for its own heading
constexpr std::int32_t kHeadHeight = 1800;  // a column's head
constexpr std::int32_t kViewerHeadHeight = 3000;  // room for the viewer's header of nine characters

std::vector<HeaderField> HeaderFields(const LogContent& content, const PageSettings& settings) {
    std::vector<HeaderField> fields = content.host.header;
    // The data's own fields are used as they are; only when there are none do the title's boring
    // name, site and date stand in, each only if non-empty.
    if (fields.empty()) {
        const auto& title = content.host.title;
        for (const auto& [label, value] :
             {std::pair{u"ボーリング名", &title.boring_name}, std::pair{u"調査位置", &title.site},
              std::pair{u"調査期間", &title.date}}) {
            if (!value->empty()) {
                fields.push_back({label, *value});
            }
        }
    }
    const auto has = [&](std::u16string_view label) {
        return std::any_of(fields.begin(), fields.end(),
                           [&](const HeaderField& field) { return field.label == label; });
    };
    // The total depth is added only when OverrunDepth gives one and no field already has that
    // label, so a declared value is not shown twice; the no-break space keeps the number with its
    // m.
    if (const auto declared = OverrunDepth(content); declared && !has(u"総掘進長")) {
        fields.push_back({u"総掘進長", DepthText(*declared) + u"\u00A0m"});
    }
    // The scale goes last, after the total depth: a scale of 500 reads 1:500.
    if (settings.paper) {
        fields.push_back({u"縮尺", u"1:" + Decimal(settings.scale)});
    }
    return fields;
}

// A field's cell of the width its texts take, the value wrapped to what the row can hold.
HeaderCell CellOf(const HeaderField& field, std::int32_t room, std::int32_t points,
                  const TextMetrics& metrics) {
    // The label stays on one line, its width plus both insets. The value wraps to what is left of
    // room after the label and the value's own insets, and its cell is as wide as its widest line.
    // Both boxes start at x 0 with no height; LayOutHeader shifts them across and SetRow sets
    // their heights.
    HeaderCell cell{{}, {}, field.label, {}};
    const std::int32_t label_width = metrics.Width(field.label, points) + 2 * kInset;
    cell.value_lines = WrapText(field.value, room - label_width - 2 * kInset, points, metrics);
    std::int32_t value_width = 0;
    for (const auto& line : cell.value_lines) {
        value_width = std::max(value_width, metrics.Width(line, points));
    }
    cell.label = {0, 0, label_width, 0};
    cell.value = {label_width, 0, label_width + value_width + 2 * kInset, 0};
    return cell;
}

// Cells of one row, placed from x on at y: the last one reaches the row's right end.
void SetRow(std::vector<HeaderCell>& cells, std::size_t first, std::int32_t top, std::int32_t right,
            std::int32_t line) {
    // The row's height comes from the cell with the most value lines, and is never less than one
    // line: three lines of height 400 give top + 1200 + 160.
    std::size_t most = 1;
    for (std::size_t i = first; i < cells.size(); ++i) {
        most = std::max(most, cells[i].value_lines.size());
    }
    const std::int32_t bottom = top + static_cast<std::int32_t>(most) * line + 2 * kCellPadding;
    for (std::size_t i = first; i < cells.size(); ++i) {
        for (Box* box : {&cells[i].label, &cells[i].value}) {
            box->y1 = top;
            box->y2 = bottom;
        }
    }
    // Only the row's last cell is widened, to the right margin, so every row's frames end at the
    // same edge. This needs cells.back() to be the row's last cell, so callers call it right after
    // pushing that cell.
    cells.back().value.x2 = right;
}

// A column with sub-columns of its own has its caption at the top of its head.
void Caption(PageBuilder& b, const PlacedColumn& column, std::int32_t top, std::int32_t bottom) {
    const std::int32_t points = b.Sizes().caption;
    const auto lines = WrapText(column.caption, column.width - 2 * kInset, points, b.Metrics());
    const auto height = static_cast<std::int32_t>(lines.size()) * LineHeight(points);
    // A column with sub-columns keeps its caption at the top, leaving the lower part of the head
    // to them. Others are centred between top and bottom, but never start above top when the lines
    // are taller than the room. column.type is dereferenced, so this is called only for host
    // columns.
    const bool at_top = FindColumn(*column.type)->sub_columns;
    b.Lines(column.x + column.width / 2, at_top ? top : std::max(top, (top + bottom - height) / 2),
            true, points, lines, true);
}

}  // namespace

HeaderBlock LayOutHeader(const LogContent& content, const PageSettings& settings,
                         std::int32_t page_width, const FontSizes& sizes,
                         const TextMetrics& metrics) {
    const std::int32_t points = sizes.cell;
    const std::int32_t line = LineHeight(points);
    const std::int32_t left = kMargin;
    const std::int32_t right = page_width - kMargin;
    // The first row of cells starts below the heading line and a gap.
    HeaderBlock block{{}, kMargin + LineHeight(sizes.title) + kHeadingGap};
    std::int32_t x = left;
    std::size_t row_start = 0;
    for (const auto& field : HeaderFields(content, settings)) {
        HeaderCell cell = CellOf(field, right - left, points, metrics);
        const std::int32_t width = cell.value.x2;
        // A cell starts a new row only when the row already has one and the cell would pass the
        // right edge, so a cell wider than the room stands alone on its row. Closing a row sets
        // its heights before its bottom becomes the next row's top.
        if (x > left && x + width > right) {
            SetRow(block.cells, row_start, block.bottom, right, line);
            block.bottom = block.cells.back().value.y2;
            row_start = block.cells.size();
            x = left;
        }
        cell.label.x1 += x;
        cell.label.x2 += x;
        cell.value.x1 += x;
        cell.value.x2 += x;
        x = cell.value.x2;
        block.cells.push_back(std::move(cell));
    }
    // Closes the last row. With no fields, no row is set and the block is only the heading plus
    // the gap below it.
    if (row_start < block.cells.size()) {
        SetRow(block.cells, row_start, block.bottom, right, line);
        block.bottom = block.cells.back().value.y2;
    }
    block.bottom += kHeadingGap;
    return block;
}

void PageFrameMarks(PageBuilder& b, const LogContent& content, const HeaderBlock& header,
                    std::size_t page, bool numbered) {
    const auto& sizes = b.Sizes();
    const std::int32_t right = b.Log().width - kMargin;
    b.Text(kMargin, kMargin, kAnchorTopLeft, sizes.title, u"ボーリング柱状図", true);
    // Right-aligned by measuring the title and anchoring its top-left at the right margin minus
    // its width.
    b.Text(right - b.Metrics().Width(content.title, sizes.corner), kMargin, kAnchorTopLeft,
           sizes.corner, content.title);
    for (const HeaderCell& cell : header.cells) {
        b.Frame(cell.label.x1, cell.label.y1, cell.label.x2, cell.label.y2);
        b.Frame(cell.value.x1, cell.value.y1, cell.value.x2, cell.value.y2);
        b.Lines(cell.label.x1 + kInset, cell.label.y1 + kCellPadding, false, sizes.cell,
                {cell.label_text}, true);
        b.Lines(cell.value.x1 + kInset, cell.value.y1 + kCellPadding, false, sizes.cell,
                cell.value_lines);
    }
    // page counts from zero, so it reads as page + 1 of all the log's pages.
    if (numbered) {
        b.Text(b.Log().width / 2, b.Log().height - kMargin / 2, kAnchorMiddleCentre, sizes.scale,
               Decimal(static_cast<std::int64_t>(page) + 1) + u" / " +
                   Decimal(static_cast<std::int64_t>(b.Log().pages.size())));
    }
}

void ColumnHeadMarks(PageBuilder& b) {
    const LogPages& log = b.Log();
    for (const auto& column : log.columns) {
        // Each frame runs from the head's top to the body's bottom, so head and body share one
        // frame; the line at body_top below divides them across all columns.
        b.Frame(column.x, log.header_top, column.x + column.width, b.BodyBottom());
        if (column.type) {  // the viewer draws its own column's header
            Caption(b, column, log.header_top + kInset, log.body_top - kSubHeading);
        }
    }
    // front() and back() need the log to have at least one column.
    const auto& last = log.columns.back();
    b.Line(log.columns.front().x, log.body_top, last.x + last.width, log.body_top);
}

std::int32_t ColumnHeadHeight(bool text_column) {
    // The taller head is used whenever the viewer's text column is among the columns, whatever the
    // others are.
    return text_column ? kViewerHeadHeight : kHeadHeight;
}

}  // namespace lithonote::host
