/*
 * Implements TGridCells over a TGridRowTree that holds the rows, with the merged ranges kept
 * beside it in a plain vector. Reads outside the cells return a shared blank cell, and writes
 * there are ignored. Cell writes copy the cell, change it and store it back through the tree. Row
 * insertion and removal also move or drop the merged ranges, while a change of column count
 * rebuilds every row.
 */
#include "ui/model/grid_cells.h"

#include <algorithm>
#include <utility>

namespace lithonote::ui {
namespace {

// Has static lifetime, so Cell can return it by reference.
const TGridCell kBlank;

std::size_t Index(std::int32_t value) {
    // Callers check the range before converting.
    return static_cast<std::size_t>(value);
}

}  // namespace

TGridCells::TGridCells(std::int32_t col_count, std::int32_t row_count)
    : col_count_(std::max(col_count, 1)) {
    TGridRowTreeBuilder builder;
    for (std::int32_t row = 0; row < row_count; ++row) {
        builder.AppendRow(BlankRow());
    }
    rows_ = builder.Finish();
}

void TGridCells::SetColCount(std::int32_t count) {
    count = std::max(count, 1);
    // An unchanged count keeps the rows shared with earlier copies.
    if (count == col_count_) {
        return;
    }
    col_count_ = count;
    TGridRowTreeBuilder builder;
    // Every row is copied and resized, cut or filled with blank cells, so the new tree shares
    // nothing with earlier copies.
    rows_.ForEachRow([&](std::size_t, const TGridRow& row) {
        TGridRow cells = row;
        cells.resize(Index(count));
        builder.AppendRow(std::move(cells));
    });
    rows_ = builder.Finish();
}

void TGridCells::SetRowCount(std::int32_t count) {
    count = std::max(count, 0);
    if (count < RowCount()) {
        rows_.RemoveRows(Index(count), Index(RowCount() - count));
    } else if (count > RowCount()) {
        rows_.InsertRows(rows_.RowCount(), Index(count - RowCount()), BlankRow());
    }
    // Drops the ranges reaching into removed rows: with count 5, a range over rows 3 to 6 goes.
    // Growing drops none.
    std::erase_if(merges_, [count](const TGridRect& r) { return r.Bottom >= count; });
}

const TGridCell& TGridCells::Cell(std::int32_t col, std::int32_t row) const {
    return Contains(col, row) ? rows_.Cell(Index(col), Index(row)) : kBlank;
}

void TGridCells::SetText(std::int32_t col, std::int32_t row, std::u16string text) {
    if (!Contains(col, row)) {
        return;
    }
    // The whole cell is copied so that its comment survives a text change.
    TGridCell cell = Cell(col, row);
    cell.Text = std::move(text);
    rows_.SetCell(Index(col), Index(row), std::move(cell));
}

TColour TGridCells::CommentColour(std::int32_t col, std::int32_t row) const {
    const TGridCell& cell = Cell(col, row);
    // The stored colour is kept but reported as kNoCommentColour while the comment is empty.
    return cell.Comment.empty() ? kNoCommentColour : cell.CommentColour;
}

void TGridCells::SetComment(std::int32_t col, std::int32_t row, std::u16string text,
                            TColour colour) {
    if (!Contains(col, row)) {
        return;
    }
    TGridCell cell = Cell(col, row);
    cell.Comment = std::move(text);
    cell.CommentColour = colour;
    rows_.SetCell(Index(col), Index(row), std::move(cell));
}

const TGridRow& TGridCells::Row(std::int32_t row) const {
    return rows_.Row(Index(row));
}

void TGridCells::SetRow(std::int32_t row, TGridRow cells) {
    if (row < 0 || row >= RowCount()) {
        return;
    }
    cells.resize(Index(col_count_));
    rows_.SetRow(Index(row), std::move(cells));
}

void TGridCells::InsertRows(std::int32_t at, std::int32_t count) {
    if (count <= 0 || at < 0 || at > RowCount()) {
        return;
    }
    // at may equal RowCount, which appends.
    rows_.InsertRows(Index(at), Index(count), BlankRow());
    for (auto& r : merges_) {
        // Inserting 2 rows at 4 moves a range over rows 4 to 5 to rows 6 to 7. A range over rows 2
        // to 5 starts above row 4, so it neither moves nor grows.
        if (r.Top >= at) {
            r.Top += count;
            r.Bottom += count;
        }
    }
}

void TGridCells::RemoveRows(std::int32_t at, std::int32_t count) {
    if (at < 0 || at >= RowCount()) {
        return;
    }
    // Clamped to the rows left: with 10 rows, removing 5 at row 8 removes 2. A count of zero or
    // less does nothing.
    count = std::min(count, RowCount() - at);
    if (count <= 0) {
        return;
    }
    rows_.RemoveRows(Index(at), Index(count));
    std::erase_if(merges_,
                  [&](const TGridRect& r) { return r.Top < at + count && r.Bottom >= at; });
    for (auto& r : merges_) {
        if (r.Top >= at + count) {
            r.Top -= count;
            r.Bottom -= count;
        }
    }
}

bool TGridCells::Merge(std::int32_t col, std::int32_t row, std::int32_t width,
                       std::int32_t height) {
    if (width < 1 || height < 1 || (width == 1 && height == 1) || !Contains(col, row) ||
        !Contains(col + width - 1, row + height - 1)) {
        return false;
    }
    const TGridRect range{col, row, col + width - 1, row + height - 1};
    // Overlap on both axes. With a range (0,0)-(1,1) already merged, merging a 2 by 2 range at
    // (1,1) makes (1,1)-(2,2) and drops the old one, so ranges never overlap.
    std::erase_if(merges_, [&](const TGridRect& r) {
        return r.Left <= range.Right && range.Left <= r.Right && r.Top <= range.Bottom &&
               range.Top <= r.Bottom;
    });
    merges_.push_back(range);
    return true;
}

TMergeInfo TGridCells::MergeInfo(std::int32_t col, std::int32_t row) const {
    for (const auto& r : merges_) {
        // The top-left cell is tested before Contains so that it reports First. For a range
        // (2,3)-(4,3), cell (2,3) gives First with width 3 and height 1, and cell (3,3) gives
        // Covered.
        if (r.Left == col && r.Top == row) {
            return {TMergeKind::First, r.Right - r.Left + 1, r.Bottom - r.Top + 1};
        }
        if (r.Contains(col, row)) {
            return {TMergeKind::Covered, 1, 1};
        }
    }
    return {};
}

void TGridCells::ForEachRowDifferingIn(const TGridCells& other, std::int32_t columns,
                                       const std::function<void(std::int32_t)>& visit) const {
    rows_.ForEachRowDifferingIn(
        other.rows_, Index(std::max(columns, 0)),
        [&visit](std::size_t row) { visit(static_cast<std::int32_t>(row)); });
}

bool TGridCells::operator==(const TGridCells& other) const {
    // The ranges must also be in the same order, since vector equality compares them element by
    // element.
    return col_count_ == other.col_count_ && merges_ == other.merges_ && rows_ == other.rows_;
}

}  // namespace lithonote::ui
