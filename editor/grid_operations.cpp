#include "editor/grid_operations.h"

#include "ui/model/form.h"
#include "ui/model/presenter.h"

namespace lithonote {
namespace {

using ui::TEditCommand;
using ui::TKey;
using ui::TShiftState;
using ui::TStringGrid;

platform::TClipboard& ClipboardOf(const TStringGrid& grid) {
    return grid.Form() != nullptr ? grid.Form()->Presenter().Clipboard()
                                  : platform::SystemClipboard();
}

// With the editor open the command goes to it (it has the keyboard focus), as the platform's
// edit messages would; the cells are not touched.
TStringGrid* EditOrCells(ui::TControl* focused, TEditCommand command,
                         void (TStringGrid::*on_cells)()) {
    TStringGrid* grid = GridOfControl(focused);
    if (grid == nullptr) {
        return nullptr;
    }
    if (grid->Editing()) {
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
    const bool whole_rows = s.Left == grid.FixedCols && s.Right == grid.ColCount() - 1;
    return {s.Left, s.Top, s.Right, whole_rows ? s.Bottom : s.Top};
}

TStringGrid* TOstrelAdvStringGrid::CopyRows(ui::TControl* focused, TRowRect& rows) {
    TStringGrid* grid = GridOfControl(focused);
    if (grid == nullptr) {
        return nullptr;
    }
    rows = RowBlock(*grid);
    grid->SelectRows(rows.Top, rows.Bottom);
    grid->CopySelection();
    return grid;
}

TStringGrid* TOstrelAdvStringGrid::InsertRows(ui::TControl* focused, TRowRect& rows) {
    TStringGrid* grid = GridOfControl(focused);
    if (grid == nullptr) {
        return nullptr;
    }
    const std::int32_t left_col = grid->LeftCol;
    rows = RowBlock(*grid);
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
    const std::u16string text = ClipboardOf(*grid).Text();
    std::int32_t count = 0;
    if (!text.empty()) {
        std::size_t pieces = 1;
        for (const char16_t c : text) {
            pieces += c == u'\n' ? 1 : 0;
        }
        count = static_cast<std::int32_t>(pieces) - (text.back() == u'\n' ? 1 : 0);
    }
    if (count <= 0) {
        return nullptr;
    }
    const std::int32_t left_col = grid->LeftCol;
    const std::int32_t top = grid->Selection().Top;
    rows = {grid->FixedCols, top, grid->ColCount() - 1, top + count - 1};
    grid->InsertRows(top, count);
    grid->SelectRows(top, top + count - 1);
    grid->PasteSelection();
    RestoreScroll(*grid, left_col);
    return grid;
}

void TOstrelAdvStringGrid::RestoreScroll(TStringGrid& grid, std::int32_t left_col) {
    if (grid.ColCount() <= left_col) {
        return;
    }
    grid.LeftCol = left_col;
    if (PreviousCol < 0 || PreviousCol >= grid.ColCount()) {
        PreviousCol = grid.FixedCols;
    }
    grid.MoveTo(PreviousCol, grid.Row());
}

void TOstrelAdvStringGrid::ClipboardPasteDone(TStringGrid& grid, const ui::TGridRect& pasted) {
    const std::int32_t h = pasted.Bottom - pasted.Top + 1;
    const std::int32_t s = grid.Selection().Bottom - grid.Selection().Top + 1;
    if (h <= 0 || s == h || s % h != 0 || s / h < 2) {
        return;
    }
    for (std::int32_t k = 1; k < s / h; ++k) {
        for (std::int32_t row = pasted.Top; row <= pasted.Bottom; ++row) {
            for (std::int32_t col = pasted.Left; col <= pasted.Right; ++col) {
                grid.SetCell(col, row + k * h, grid.Cell(col, row));
            }
        }
    }
}

bool TOstrelAdvStringGrid::AppendRow(TStringGrid& grid) const {
    if (grid.Row() != grid.RowCount() - 1 || !grid.AppendRowOnArrowDown) {
        return false;
    }
    grid.SetRowCount(grid.RowCount() + 1);
    if (grid.OnAutoAddRow) {
        grid.OnAutoAddRow(grid, grid.RowCount());
    }
    return true;
}

bool TOstrelAdvStringGrid::KeyPress(ui::TControl& sender, char16_t key) {
    TStringGrid* grid = GridOfControl(&sender);
    if (grid == nullptr || key != u'\r') {
        return false;
    }
    if (grid->Editing() && grid->AllowCtrlEnter && Has(LastShift, TShiftState::Ctrl)) {
        return false;
    }
    const std::int32_t col = grid->Col();
    const std::int32_t row = grid->Row();
    if (Has(LastShift, TShiftState::Shift)) {
        if (EnterMode == 1) {
            if (col > grid->FixedCols) {
                grid->MoveTo(col - 1, row);
            }
        } else if (row > grid->FixedRows) {
            grid->MoveTo(col, row - 1);
        }
        return false;
    }
    if (EnterMode == 1) {
        if (col + 1 < grid->ColCount()) {
            grid->MoveTo(col + 1, row);
            return false;
        }
        const bool appended = AppendRow(*grid);
        grid->MoveTo(grid->FixedCols, row + 1);
        return appended;
    }
    if (EnterMode == 3 && RememberedCol >= grid->FixedCols && RememberedCol < grid->ColCount()) {
        grid->MoveTo(RememberedCol, row);
    }
    AppendRow(*grid);
    if (grid->Row() < grid->RowCount() - 1) {
        grid->MoveTo(grid->Col(), grid->Row() + 1);
        return true;
    }
    return false;
}

void TOstrelAdvStringGrid::KeyDown(ui::TControl& sender, TKey key, TShiftState shift,
                                   bool /*flag*/) {
    LastShift = shift;
    TStringGrid* grid = GridOfControl(&sender);
    if (grid == nullptr) {
        return;
    }
    if (key == TKey::Left && !grid->Editing() && grid->Col() > grid->FixedCols) {
        RememberedCol = grid->Col() - 1;
    } else if (key == TKey::Right && !grid->Editing() && grid->Col() + 1 < grid->ColCount()) {
        RememberedCol = grid->Col() + 1;
    } else if (key == TKey::Up || key == TKey::Down) {
        RememberedCol = grid->Col();
    }
}

bool TOstrelAdvStringGrid::MouseMove(ui::TControl& sender, const ui::TInputEvent& event) {
    TStringGrid* grid = dynamic_cast<TStringGrid*>(&sender);
    if (grid == nullptr) {
        return false;
    }
    const ui::TGridCoord cell = grid->MouseCell(event);
    MouseRow = cell.Row;
    OverRowHeader = cell.Col >= 0 && cell.Col < grid->FixedCols;
    grid->MouseCursor = OverRowHeader ? ui::TMouseCursor::HandPoint : ui::TMouseCursor::Default;
    return true;
}

void TOstrelAdvStringGrid::MouseUp(ui::TControl& sender, const ui::TInputEvent& event) {
    TStringGrid* grid = dynamic_cast<TStringGrid*>(&sender);
    if (grid == nullptr) {
        return;
    }
    const ui::TGridCoord cell = grid->MouseCell(event);
    if (cell.Col != CurrentCol || cell.Row != CurrentRow) {
        RememberedCol = cell.Col;
    }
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

bool TOstrelAdvStringGrid::SelectCell(TStringGrid& grid, std::int32_t col, std::int32_t row) {
    if (col == CurrentCol && row == CurrentRow) {
        return false;
    }
    PreviousCol = CurrentCol;
    PreviousRow = CurrentRow;
    CurrentCol = col;
    CurrentRow = row;
    EntryText = grid.Cell(col, row);
    return true;
}

void TOstrelAdvStringGrid::Enter(ui::TControl& sender) {
    TStringGrid* grid = GridOfControl(&sender);
    if (grid == nullptr) {
        return;
    }
    if (grid->Col() != CurrentCol || grid->Row() != CurrentRow) {
        RememberedCol = grid->Col();
        // The cell the cursor is on when the grid is entered is entered too: a rejected edit
        // of it must get back its own text, not an empty one.
        SelectCell(*grid, grid->Col(), grid->Row());
    }
}

void TOstrelAdvStringGrid::Exit(ui::TControl& /*sender*/) {
    RememberedCol = -1;
    PreviousCol = CurrentCol;
    PreviousRow = CurrentRow;
    CurrentCol = -1;
    CurrentRow = -1;
    EntryText.clear();
}

void TOstrelAdvStringGrid::GetAlignment(TStringGrid& grid, std::int32_t row, std::int32_t /*col*/,
                                        ui::THorizontalAlign& horizontal,
                                        ui::TVerticalAlign& vertical) const {
    if (row < grid.FixedRows) {
        horizontal = ui::THorizontalAlign::Centre;
        vertical = ui::TVerticalAlign::Centre;
    }
}

bool RowHasText(const TStringGrid& grid, std::int32_t row) {
    for (std::int32_t col = grid.FixedCols; col < grid.ColCount(); ++col) {
        if (!grid.Cell(col, row).empty()) {
            return true;
        }
    }
    return false;
}

void ResetRows(TStringGrid& grid, std::int32_t data_rows) {
    grid.ClearNormalCells();
    grid.SetRowCount(grid.FixedRows + data_rows);
}

void SetBandColor(const TStringGrid& grid, std::int32_t row, ui::TColour& brush, ui::TColour even,
                  ui::TColour odd) {
    if (row >= grid.FixedRows) {
        brush = (row - grid.FixedRows) % 2 == 0 ? even : odd;
    }
}

void SetComboItems(TStringGrid& grid, const std::vector<std::u16string>& items) {
    grid.Editor.Items = items;
}

TStringGrid* GridOfControl(ui::TControl* control) {
    if (control == nullptr) {
        return nullptr;
    }
    if (auto* grid = dynamic_cast<TStringGrid*>(control)) {
        return grid;
    }
    return dynamic_cast<TStringGrid*>(control->Parent);
}

}  // namespace lithonote
