// The mouse over the grid: a click on a cell moves the cursor (with Shift it extends the
// selection), a click on the top-left cell may select all, and a drag of a column's border in
// the header sizes that column.
#include <algorithm>

#include "ui/model/string_grid.h"

namespace lithonote::ui {

TGridCoord TStringGrid::MouseCell(const TInputEvent& event) const {
    if (event.col >= 0) {
        return cells_.Contains(event.col, event.row) ? TGridCoord{event.col, event.row}
                                                     : TGridCoord{-1, -1};
    }
    return CellAt(event.x, event.y);
}

std::int32_t TStringGrid::ColumnBorderAt(std::int32_t x, std::int32_t y) const {
    // How near the border the pointer must be to take it.
    constexpr std::int32_t kReach = 3;
    if (!ColumnSizing || y < 0 || y >= FixedRows * HeaderRowHeight) {
        return -1;
    }
    for (std::int32_t col = 0; col < ColCount(); ++col) {
        if (col >= FixedCols && col < LeftCol) {
            continue;
        }
        const std::int32_t right = CellBounds(col, 0).Right;
        if (x >= right - kReach && x <= right + kReach) {
            return col;
        }
    }
    return -1;
}

TMouseCursor TStringGrid::CursorAt(std::int32_t x, std::int32_t y) const {
    return SizingColumn() || ColumnBorderAt(x, y) >= 0 ? TMouseCursor::SizeWE : MouseCursor;
}

void TStringGrid::MouseDown(const TInputEvent& event) {
    if (event.button == TMouseButton::Left && event.col < 0) {
        if (const std::int32_t col = ColumnBorderAt(event.x, event.y); col >= 0) {
            sizing_col_ = col;
            sizing_left_ = CellBounds(col, 0).Left;
            TControl::MouseDown(event);
            return;
        }
    }
    const TGridCoord cell = MouseCell(event);
    if (event.button == TMouseButton::Left && cell.Col >= 0) {
        if (cell.Col < FixedCols && cell.Row < FixedRows) {
            if (SelectAllOnTopLeftClick) {
                if (Editing()) {
                    EndEdit();
                }
                SetSelection({FixedCols, FixedRows, ColCount() - 1, RowCount() - 1});
            }
        } else if (cell.Col >= FixedCols && cell.Row >= FixedRows) {
            if (Has(event.shift, TShiftState::Shift)) {
                ExtendSelectionTo(cell);
            } else {
                MoveTo(cell.Col, cell.Row);
                if (AlwaysShowEditor) {
                    ShowEditor();
                }
            }
        }
    }
    TControl::MouseDown(event);
}

void TStringGrid::MouseMove(const TInputEvent& event) {
    if (SizingColumn() && sizing_col_ >= ColCount()) {
        sizing_col_ = -1;  // the grid lost the column meanwhile
    }
    if (SizingColumn()) {
        // Never narrower than a few pixels, so that the border can be taken again.
        constexpr std::int32_t kNarrowest = 4;
        ColWidths[static_cast<std::size_t>(sizing_col_)] =
            std::max(event.x - sizing_left_, kNarrowest);
        PlaceEditor();
        Changed();
    }
    TControl::MouseMove(event);
}

void TStringGrid::MouseUp(const TInputEvent& event) {
    if (SizingColumn() && event.button == TMouseButton::Left) {
        sizing_col_ = -1;
        TControl::MouseUp(event);
        return;
    }
    TControl::MouseUp(event);
    if (event.button == TMouseButton::Left) {
        Fire(OnClick);
    }
}

}  // namespace lithonote::ui
