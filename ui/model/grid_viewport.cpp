// Where the grid's cells are on the screen and how its view moves: cells at a point and their
// bounds, the rows and columns shown, and scrolling, which the open editor follows.
#include <algorithm>

#include "ui/model/string_grid.h"

namespace lithonote::ui {

// Adds up the widths of the shown columns, passing over scrolled-off ones between the fixed
// columns and LeftCol, and does the same for rows. With FixedCols 1, LeftCol 3 and widths of 64, x
// = 70 lies in column 3. A miss on either axis gives {-1, -1}.
TGridCoord TStringGrid::CellAt(std::int32_t x, std::int32_t y) const {
    TGridCoord cell{-1, -1};
    for (std::int32_t col = 0, left = 0; col < ColCount(); ++col) {
        if (col >= FixedCols && col < LeftCol) {
            continue;
        }
        const std::int32_t width = ColWidths[static_cast<std::size_t>(col)];
        if (x >= left && x < left + width) {
            cell.Col = col;
            break;
        }
        left += width;
    }
    for (std::int32_t row = 0, top = 0; row < RowCount(); ++row) {
        if (row >= FixedRows && row < TopRow) {
            continue;
        }
        const std::int32_t height = row < FixedRows ? HeaderRowHeight : DefaultRowHeight;
        if (y >= top && y < top + height) {
            cell.Row = row;
            break;
        }
        top += height;
    }
    return cell.Col < 0 || cell.Row < 0 ? TGridCoord{-1, -1} : cell;
}

TGridRect TStringGrid::CellBounds(std::int32_t col, std::int32_t row) const {
    std::int32_t left = 0;
    for (std::int32_t c = 0; c < col && c < ColCount(); ++c) {
        if (c < FixedCols || c >= LeftCol) {
            left += ColWidths[static_cast<std::size_t>(c)];
        }
    }
    // Computed rather than summed: rows above TopRow get a negative top. With headers of 20, rows
    // of 18 and TopRow 5, row 7 starts at 20 + 2 * 18 = 56 and row 3 at -16.
    const std::int32_t top =
        row < FixedRows
            ? row * HeaderRowHeight
            : FixedRows * HeaderRowHeight + (row - std::max(TopRow, FixedRows)) * DefaultRowHeight;
    const std::int32_t width =
        col >= 0 && col < ColCount() ? ColWidths[static_cast<std::size_t>(col)] : 0;
    const std::int32_t height = row < FixedRows ? HeaderRowHeight : DefaultRowHeight;
    return {left, top, left + width, top + height};
}

// Only whole rows below the headers count, but at least one: a height of 200 with one header of 20
// and rows of 18 gives 10.
std::int32_t TStringGrid::VisibleRowCount() const {
    if (Height <= 0 || DefaultRowHeight <= 0) {
        return 0;
    }
    return std::max((Height - FixedRows * HeaderRowHeight) / DefaultRowHeight, 1);
}

std::int32_t TStringGrid::RoomBesideFixedCols() const {
    std::int32_t room = Width;
    for (std::int32_t col = 0; col < std::min(FixedCols, ColCount()); ++col) {
        room -= ColWidths[static_cast<std::size_t>(col)];
    }
    return room;
}

// Counts whole columns from the first scrollable one shown until the room runs out; at least one,
// even if that column does not fit.
std::int32_t TStringGrid::VisibleColCount() const {
    if (Width <= 0) {
        return 0;
    }
    std::int32_t room = RoomBesideFixedCols();
    std::int32_t count = 0;
    for (std::int32_t col = std::max(LeftCol, FixedCols); col < ColCount(); ++col) {
        room -= ColWidths[static_cast<std::size_t>(col)];
        if (room < 0) {
            break;
        }
        ++count;
    }
    return std::max(count, 1);
}

// The top row that puts the last row at the bottom of the view: 100 rows with 10 shown gives 90.
std::int32_t TStringGrid::LastTopRow() const {
    return std::max(FixedRows, RowCount() - std::max(VisibleRowCount(), 1));
}

std::int32_t TStringGrid::LastLeftCol() const {
    // Walks back from the last column while the columns still fit beside the fixed ones.
    std::int32_t room = RoomBesideFixedCols();
    std::int32_t first = ColCount() - 1;
    for (std::int32_t col = ColCount() - 1; col >= FixedCols; --col) {
        room -= ColWidths[static_cast<std::size_t>(col)];
        if (room < 0) {
            break;
        }
        first = col;
    }
    return std::max(first, FixedCols);
}

// Out-of-range targets are clamped, and an unchanged position returns early, so neither the editor
// nor Changed is touched.
void TStringGrid::ScrollTo(std::int32_t top_row, std::int32_t left_col) {
    top_row = std::clamp(top_row, FixedRows, LastTopRow());
    left_col = std::clamp(left_col, FixedCols, LastLeftCol());
    if (top_row == TopRow && left_col == LeftCol) {
        return;
    }
    TopRow = top_row;
    LeftCol = left_col;
    PlaceEditor();
    Changed();
}

void TStringGrid::Scroll(const TInputEvent& event) {
    // A wheel notch moves three rows, as the system's wheel setting does out of the box.
    constexpr std::int64_t kRowsPerNotch = 3;
    const bool across = event.horizontal;
    // Computed in 64 bits so that a page count times a large index cannot overflow before the
    // clamp.
    const std::int64_t from = across ? LeftCol : TopRow;
    const std::int64_t page = std::max(across ? VisibleColCount() : VisibleRowCount(), 1);
    std::int64_t to = from;
    switch (event.scroll_by) {
        case TScrollBy::Wheel:
            to = from + event.index * kRowsPerNotch;
            break;
        case TScrollBy::Line:
            to = from + event.index;
            break;
        case TScrollBy::Page:
            to = from + event.index * page;
            break;
        case TScrollBy::Position:
            to = event.index;
            break;
    }
    // Far beyond either end is at that end; the clamp to the grid follows.
    const auto target = static_cast<std::int32_t>(std::clamp<std::int64_t>(to, -1, 1LL << 30));
    ScrollTo(across ? TopRow : target, across ? target : LeftCol);
}

void TStringGrid::PlaceEditor() {
    if (!Editor.Open) {
        return;
    }
    const TGridCoord cell = Editor.Cell;
    const TGridRect bounds = CellBounds(cell.Col, cell.Row);
    Editor.Left = bounds.Left;
    Editor.Top = bounds.Top;
    // One pixel short of the cell's right and bottom edges; hidden while its cell is scrolled out
    // of view.
    Editor.Width = bounds.Right - 1 - bounds.Left;
    Editor.Height = bounds.Bottom - 1 - bounds.Top;
    Editor.Visible = (cell.Row < FixedRows || cell.Row >= TopRow) &&
                     (cell.Col < FixedCols || cell.Col >= LeftCol);
}

// The least scroll that shows the row: a row above the view becomes the top, one below becomes the
// last shown, so TopRow 5 with 10 shown and row 20 gives 11. Fixed or nonexistent rows keep
// TopRow.
std::int32_t TStringGrid::TopRowShowing(std::int32_t row) const {
    const std::int32_t shown = VisibleRowCount();
    if (row < FixedRows || row >= RowCount() || shown <= 0) {
        return TopRow;
    }
    if (row < TopRow) {
        return row;
    }
    return row >= TopRow + shown ? row - shown + 1 : TopRow;
}

void TStringGrid::ScrollToRow(std::int32_t row) {
    const std::int32_t before = TopRow;
    // Brings a stale TopRow into range first, since TopRowShowing returns it unchanged for rows it
    // cannot place.
    TopRow = std::clamp(TopRow, FixedRows, std::max(RowCount() - 1, FixedRows));
    TopRow = TopRowShowing(row);
    if (TopRow != before) {
        PlaceEditor();
        Changed();
    }
}

}  // namespace lithonote::ui
