/*
 * Grid editing behaviour shared by the editor windows: one TOstrelAdvStringGrid per window, plus
 * free helpers. Clipboard and row commands resolve the focused control to its grid through
 * GridOfControl. When the in-place editor is open, the clipboard commands go to the editor instead
 * of the cells. The event handlers carry cursor state across calls. KeyDown records the shift
 * state that KeyPress reads next. SelectCell and Exit keep the current, previous and remembered
 * columns and the entry text. RestoreScroll uses the previous column to put the cursor back after
 * row operations.
 */
#include "editor/grid_operations.h"

#include "ui/model/grid_text.h"

namespace lithonote {
namespace {

using ui::TEditCommand;
using ui::TKey;
using ui::TShiftState;
using ui::TStringGrid;

// With the editor open the command goes to it (it has the keyboard focus), as the platform's
// edit messages would; the cells are not touched.
TStringGrid* EditOrCells(ui::TControl* focused, TEditCommand command,
                         void (TStringGrid::*on_cells)()) {
    TStringGrid* grid = GridOfControl(focused);
    if (grid == nullptr) {
        return nullptr;
    }
    if (grid->Editing()) {
        // Delete reaches the editor as a Delete keystroke; cut, copy and paste go as edit
        // commands.
        if (command == TEditCommand::Delete) {
            grid->Editor.KeyDown(TKey::Delete, TShiftState::None);
        } else {
            grid->Editor.EditCommand(command);
        }
        return grid;
    }
    (grid->*on_cells)();
    return grid;
}

void ClearSelectedCells(TStringGrid& grid) {
    const ui::TGridRect& s = grid.Selection();
    // Selection bounds are inclusive, so a single selected cell clears exactly that cell.
    for (std::int32_t row = s.Top; row <= s.Bottom; ++row) {
        for (std::int32_t col = s.Left; col <= s.Right; ++col) {
            grid.SetCell(col, row, u"");
        }
    }
}

}  // namespace

TStringGrid* TOstrelAdvStringGrid::DeleteSelection(ui::TControl* focused) {
    TStringGrid* grid = GridOfControl(focused);
    if (grid != nullptr && !grid->Editing()) {
        ClearSelectedCells(*grid);
        return grid;
    }
    return EditOrCells(focused, TEditCommand::Delete, nullptr);
}

TStringGrid* TOstrelAdvStringGrid::CutSelection(ui::TControl* focused) {
    return EditOrCells(focused, TEditCommand::Cut, &TStringGrid::CutSelection);
}

TStringGrid* TOstrelAdvStringGrid::CopySelection(ui::TControl* focused) {
    return EditOrCells(focused, TEditCommand::Copy, &TStringGrid::CopySelection);
}

TStringGrid* TOstrelAdvStringGrid::PasteSelection(ui::TControl* focused) {
    return EditOrCells(focused, TEditCommand::Paste, &TStringGrid::PasteSelection);
}

TRowRect TOstrelAdvStringGrid::RowBlock(const TStringGrid& grid) const {
    const ui::TGridRect& s = grid.Selection();
    // Example with FixedCols 1 and ColCount 4: a selection with Left 1 and Right 3 over rows 2 to
    // 5 gives rows 2 to 5. Left 2 and Right 3 over the same rows gives row 2 only.
    const bool whole_rows = s.Left == grid.FixedCols && s.Right == grid.ColCount() - 1;
    return {s.Left, s.Top, s.Right, whole_rows ? s.Bottom : s.Top};
}

TStringGrid* TOstrelAdvStringGrid::CopyRows(ui::TControl* focused, TRowRect& rows) {
    TStringGrid* grid = GridOfControl(focused);
    if (grid == nullptr) {
        return nullptr;
    }
    rows = RowBlock(*grid);
    // The block is selected first so that the grid's own copy takes exactly those rows. The
    // selection stays changed afterwards.
    grid->SelectRows(rows.Top, rows.Bottom);
    grid->CopySelection();
    return grid;
}

TStringGrid* TOstrelAdvStringGrid::InsertRows(ui::TControl* focused, TRowRect& rows) {
    TStringGrid* grid = GridOfControl(focused);
    if (grid == nullptr) {
        return nullptr;
    }
    // LeftCol is saved before the grid changes so that RestoreScroll can scroll back to it.
    const std::int32_t left_col = grid->LeftCol;
    rows = RowBlock(*grid);
    // Example: rows 3 to 5 insert three empty rows at row 3.
    grid->InsertRows(rows.Top, rows.Bottom - rows.Top + 1);
    RestoreScroll(*grid, left_col);
    return grid;
}

TStringGrid* TOstrelAdvStringGrid::DeleteRows(ui::TControl* focused, TRowRect& rows) {
    TStringGrid* grid = GridOfControl(focused);
    if (grid == nullptr) {
        return nullptr;
    }
    const std::int32_t left_col = grid->LeftCol;
    rows = RowBlock(*grid);
    // This case is the block covering every data row, from the first to the last.
    if (rows.Top == grid->FixedRows && rows.Bottom == grid->RowCount() - 1) {
        // The grid never loses its last data row: it stays, emptied.
        grid->RemoveRows(rows.Top + 1, rows.Bottom - rows.Top);
        for (std::int32_t col = grid->FixedCols; col < grid->ColCount(); ++col) {
            grid->SetCell(col, rows.Top, u"");
        }
    } else {
        grid->RemoveRows(rows.Top, rows.Bottom - rows.Top + 1);
    }
    RestoreScroll(*grid, left_col);
    return grid;
}

TStringGrid* TOstrelAdvStringGrid::InsertPastedRows(ui::TControl* focused, TRowRect& rows) {
    TStringGrid* grid = GridOfControl(focused);
    if (grid == nullptr) {
        return nullptr;
    }
    // As many rows as the grid's paste will fill.
    const auto count =
        static_cast<std::int32_t>(ui::ParseGridText(grid->Clipboard().Text()).size());
    // An empty clipboard inserts nothing and returns null, as for a control with no grid.
    if (count <= 0) {
        return nullptr;
    }
    const std::int32_t left_col = grid->LeftCol;
    const std::int32_t top = grid->Selection().Top;
    // The reported rows span every non-fixed column.
    rows = {grid->FixedCols, top, grid->ColCount() - 1, top + count - 1};
    grid->InsertRows(top, count);
    // The inserted rows are selected before the paste, so the paste fills them and does not
    // overwrite the rows below. Example: 3 clipboard rows at row 4 fill rows 4 to 6.
    grid->SelectRows(top, top + count - 1);
    grid->PasteSelection();
    RestoreScroll(*grid, left_col);
    return grid;
}

void TOstrelAdvStringGrid::RestoreScroll(TStringGrid& grid, std::int32_t left_col) {
    // If the saved column no longer exists, neither the scroll nor the cursor is restored.
    if (grid.ColCount() <= left_col) {
        return;
    }
    grid.LeftCol = left_col;
    // The previous column is -1 before any cell was entered, or it may lie beyond the columns;
    // then the first non-fixed column is used.
    if (previous_col_ < 0 || previous_col_ >= grid.ColCount()) {
        previous_col_ = grid.FixedCols;
    }
    // The cursor returns to its previous column and keeps its current row.
    grid.MoveTo(previous_col_, grid.Row());
}

void TOstrelAdvStringGrid::ClipboardPasteDone(TStringGrid& grid, const ui::TGridRect& pasted) {
    const std::int32_t h = pasted.Bottom - pasted.Top + 1;
    const std::int32_t s = grid.Selection().Bottom - grid.Selection().Top + 1;
    // The block repeats only when the selection height is a multiple of at least twice the block
    // height. Example: a block on rows 2 and 3 (h 2) with a 6-row selection copies to rows 4 and
    // 5, then 6 and 7. A 5-row selection copies nothing.
    if (h <= 0 || s == h || s % h != 0 || s / h < 2) {
        return;
    }
    for (std::int32_t k = 1; k < s / h; ++k) {
        for (std::int32_t row = pasted.Top; row <= pasted.Bottom; ++row) {
            for (std::int32_t col = pasted.Left; col <= pasted.Right; ++col) {
                // Copies are taken relative to the pasted block's top and columns, not the
                // selection's.
                grid.SetCell(col, row + k * h, grid.Cell(col, row));
            }
        }
    }
}

void TOstrelAdvStringGrid::KeyPress(ui::TControl& sender, char16_t key) {
    TStringGrid* grid = GridOfControl(&sender);
    if (grid == nullptr || key != u'\r') {
        return;
    }
    // last_shift_ comes from the KeyDown forwarded just before. Ctrl+Enter inside an editor that
    // allows it is left to the grid.
    if (grid->Editing() && grid->AllowCtrlEnter && Has(last_shift_, TShiftState::Ctrl)) {
        return;
    }
    const std::int32_t col = grid->Col();
    const std::int32_t row = grid->Row();
    // Shift+Enter stops at the first non-fixed column or row and never wraps.
    if (Has(last_shift_, TShiftState::Shift)) {
        if (EnterMode == TEnterMode::NextColumn) {
            if (col > grid->FixedCols) {
                grid->MoveTo(col - 1, row);
            }
        } else if (row > grid->FixedRows) {
            grid->MoveTo(col, row - 1);
        }
        return;
    }
    // The row is appended while the edit is still open, so that the edit's undo step holds it.
    const auto append_on_last_row = [grid] {
        if (grid->Row() == grid->RowCount() - 1 && grid->AppendRowOnArrowDown) {
            grid->AppendRow();
        }
    };
    if (EnterMode == TEnterMode::NextColumn) {
        // Example with ColCount 4: from column 3 the cursor wraps, appending a row first when on
        // the last row, to the first non-fixed column of the next row.
        if (col + 1 < grid->ColCount()) {
            grid->MoveTo(col + 1, row);
            return;
        }
        append_on_last_row();
        grid->MoveTo(grid->FixedCols, row + 1);
        return;
    }
    // The remembered column is used only while it lies among the non-fixed columns. The -1 left by
    // Exit fails this test, so the column stays.
    if (EnterMode == TEnterMode::RememberedColumnThenNextRow &&
        remembered_col_ >= grid->FixedCols && remembered_col_ < grid->ColCount()) {
        grid->MoveTo(remembered_col_, row);
    }
    append_on_last_row();
    // This is re-read after a possible append. On the last row with no row appended, the cursor
    // stays.
    if (grid->Row() < grid->RowCount() - 1) {
        grid->MoveTo(grid->Col(), grid->Row() + 1);
    }
}

void TOstrelAdvStringGrid::KeyDown(ui::TControl& sender, TKey key, TShiftState shift) {
    // The shift state is recorded before the grid check, so KeyPress sees the shift of every key.
    last_shift_ = shift;
    TStringGrid* grid = GridOfControl(&sender);
    if (grid == nullptr) {
        return;
    }
    // Left and Right remember the column the cursor is about to reach, only outside the editor and
    // only when the move stays within the columns. Up and Down remember the current column in
    // either case.
    if (key == TKey::Left && !grid->Editing() && grid->Col() > grid->FixedCols) {
        remembered_col_ = grid->Col() - 1;
    } else if (key == TKey::Right && !grid->Editing() && grid->Col() + 1 < grid->ColCount()) {
        remembered_col_ = grid->Col() + 1;
    } else if (key == TKey::Up || key == TKey::Down) {
        remembered_col_ = grid->Col();
    }
}

bool TOstrelAdvStringGrid::MouseMove(ui::TControl& sender, const ui::TInputEvent& event) {
    // Unlike the other handlers, only the grid itself counts here, not its editor.
    TStringGrid* grid = dynamic_cast<TStringGrid*>(&sender);
    if (grid == nullptr) {
        return false;
    }
    const ui::TGridCoord cell = grid->MouseCell(event);
    // The row header is the fixed columns, at any row.
    over_row_header_ = cell.Col >= 0 && cell.Col < grid->FixedCols;
    grid->MouseCursor = over_row_header_ ? ui::TMouseCursor::HandPoint : ui::TMouseCursor::Default;
    return true;
}

void TOstrelAdvStringGrid::MouseUp(ui::TControl& sender, const ui::TInputEvent& event) {
    TStringGrid* grid = dynamic_cast<TStringGrid*>(&sender);
    if (grid == nullptr) {
        return;
    }
    const ui::TGridCoord cell = grid->MouseCell(event);
    // A click on a different cell than the current one remembers its column.
    if (cell.Col != current_col_ || cell.Row != current_row_) {
        remembered_col_ = cell.Col;
    }
    // The hand cursor set by MouseMove marks a row-header click. It switches to row selection with
    // the cursor on the first data column. A click elsewhere while in row selection returns to a
    // single-cell selection at the cursor.
    if (grid->MouseCursor == ui::TMouseCursor::HandPoint) {
        if (!grid->RowSelect && cell.Row >= grid->FixedRows) {
            grid->RowSelect = true;
            grid->MoveTo(grid->FixedCols, cell.Row);
            grid->SelectRows(cell.Row, cell.Row);
        }
    } else if (grid->RowSelect) {
        grid->RowSelect = false;
        grid->SetSelection({grid->Col(), grid->Row(), grid->Col(), grid->Row()});
    }
}

void TOstrelAdvStringGrid::SelectCell(TStringGrid& grid, ui::TGridCoord cell) {
    // Re-selecting the same cell changes nothing, so entry_text_ keeps the text read on first
    // entry.
    if (cell.Col == current_col_ && cell.Row == current_row_) {
        return;
    }
    // RestoreScroll later uses this column to return the cursor after row operations.
    previous_col_ = current_col_;
    current_col_ = cell.Col;
    current_row_ = cell.Row;
    entry_text_ = grid.Cell(cell.Col, cell.Row);
}

void TOstrelAdvStringGrid::CellsRefilled(const TStringGrid& grid) {
    entry_text_ = grid.Cell(grid.Col(), grid.Row());
}

void TOstrelAdvStringGrid::Enter(ui::TControl& sender) {
    TStringGrid* grid = GridOfControl(&sender);
    if (grid == nullptr) {
        return;
    }
    if (grid->Col() != current_col_ || grid->Row() != current_row_) {
        remembered_col_ = grid->Col();
        // The cell the cursor is on when the grid is entered is entered too: a rejected edit
        // of it must get back its own text, not an empty one.
        SelectCell(*grid, {.Col = grid->Col(), .Row = grid->Row()});
    }
}

void TOstrelAdvStringGrid::Exit(ui::TControl& /*sender*/) {
    // current_col_ is moved into previous_col_ before the reset, so a row operation after focus
    // loss can still return to it. The -1 values make the next Enter treat the cursor cell as new.
    remembered_col_ = -1;
    previous_col_ = current_col_;
    current_col_ = -1;
    current_row_ = -1;
    entry_text_.clear();
}

void TOstrelAdvStringGrid::GetAlignment(TStringGrid& grid, ui::TGridCoord cell,
                                        ui::THorizontalAlign& horizontal,
                                        ui::TVerticalAlign& vertical) const {
    // Only the fixed rows are centred; other cells keep the alignment the caller passed in.
    if (cell.Row < grid.FixedRows) {
        horizontal = ui::THorizontalAlign::Centre;
        vertical = ui::TVerticalAlign::Centre;
    }
}

bool RowHasText(const TStringGrid& grid, std::int32_t row) {
    // Fixed columns are ignored, so text in a row header alone does not count.
    for (std::int32_t col = grid.FixedCols; col < grid.ColCount(); ++col) {
        if (!grid.Cell(col, row).empty()) {
            return true;
        }
    }
    return false;
}

void ResetRows(TStringGrid& grid, std::int32_t data_rows) {
    grid.ClearNormalCells();
    // Clearing comes before resizing, so rows kept by the new count start empty.
    grid.SetRowCount(grid.FixedRows + data_rows);
}

void SetBandColor(const TStringGrid& grid, std::int32_t row, ui::TColour& brush, ui::TColour even,
                  ui::TColour odd) {
    if (row >= grid.FixedRows) {
        // Example with FixedRows 1: row 1 takes the even colour, row 2 the odd one, row 3 even
        // again.
        brush = (row - grid.FixedRows) % 2 == 0 ? even : odd;
    }
}

void SetComboItems(TStringGrid& grid, const std::vector<std::u16string>& items) {
    // The list belongs to the grid's one editor, so it serves every cell that editor opens on.
    grid.Editor.Items = items;
}

TStringGrid* GridOfControl(ui::TControl* control) {
    if (control == nullptr) {
        return nullptr;
    }
    if (auto* grid = dynamic_cast<TStringGrid*>(control)) {
        return grid;
    }
    // For the in-place editor this gives the grid that owns it.
    return dynamic_cast<TStringGrid*>(control->Parent);
}

}  // namespace lithonote
