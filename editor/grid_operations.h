// What the editor's two windows share about their grids: clipboard and delete commands, whole-row
// operations, what Enter and the arrow keys do, row selection by the row header, the header
// alignment and the repetition of a pasted block. Each window's grid commands (grid_window.h)
// keep one object, forward the grid's events to it and call its operations. It works on the grid
// only through the grid's public operations and records no undo steps itself.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/model/string_grid.h"

namespace lithonote {

// Left, Top, Right and Bottom of the rows an operation worked on.
using TRowRect = ui::TGridRect;

// Where Enter takes the cursor; Shift+Enter goes the opposite way, one cell back in its row or
// one row up.
enum class TEnterMode {
    // The next column, wrapping to the first column of the next row.
    NextColumn,
    // The next row.
    NextRow,
    // The column the cursor was last taken to by the arrow keys or the mouse, then the next row.
    RememberedColumnThenNextRow,
};

class TOstrelAdvStringGrid {
  public:
    TOstrelAdvStringGrid() = default;
    TOstrelAdvStringGrid(const TOstrelAdvStringGrid&) = delete;
    TOstrelAdvStringGrid& operator=(const TOstrelAdvStringGrid&) = delete;

    // Each takes the focused control and returns the grid it worked on, or null when the
    // control is neither a grid nor a grid's in-place editor.
    ui::TStringGrid* DeleteSelection(ui::TControl* focused);
    ui::TStringGrid* CutSelection(ui::TControl* focused);
    ui::TStringGrid* CopySelection(ui::TControl* focused);
    ui::TStringGrid* PasteSelection(ui::TControl* focused);
    ui::TStringGrid* CopyRows(ui::TControl* focused, TRowRect& rows);
    ui::TStringGrid* InsertRows(ui::TControl* focused, TRowRect& rows);
    ui::TStringGrid* InsertPastedRows(ui::TControl* focused, TRowRect& rows);
    ui::TStringGrid* DeleteRows(ui::TControl* focused, TRowRect& rows);

    // The grid's events, forwarded by the window with the grid (or its editor) as sender.
    void Enter(ui::TControl& sender);
    void Exit(ui::TControl& sender);
    void GetAlignment(ui::TStringGrid& grid, ui::TGridCoord cell, ui::THorizontalAlign& horizontal,
                      ui::TVerticalAlign& vertical) const;
    // False when the sender is not a grid.
    bool MouseMove(ui::TControl& sender, const ui::TInputEvent& event);
    void MouseUp(ui::TControl& sender, const ui::TInputEvent& event);
    void KeyDown(ui::TControl& sender, ui::TKey key, ui::TShiftState shift);
    // Enter moves the cursor as EnterMode says; the key is left to the grid.
    void KeyPress(ui::TControl& sender, char16_t key);
    void ClipboardPasteDone(ui::TStringGrid& grid, const ui::TGridRect& pasted);
    void SelectCell(ui::TStringGrid& grid, ui::TGridCoord cell);

    // The window refilled the grid: the cursor cell is entered anew with the text it holds now.
    void CellsRefilled(const ui::TStringGrid& grid);
    // The current cell's text when the cursor entered it: what a rejected edit gets back.
    const std::u16string& EntryText() const { return entry_text_; }
    // The mouse was last over the fixed row header.
    bool OverRowHeader() const { return over_row_header_; }

    TEnterMode EnterMode = TEnterMode::RememberedColumnThenNextRow;

  private:
    // The row block of the selection: all its rows when it spans every non-fixed column,
    // otherwise its top row.
    TRowRect RowBlock(const ui::TStringGrid& grid) const;
    void RestoreScroll(ui::TStringGrid& grid, std::int32_t left_col);

    std::int32_t remembered_col_ = -1;
    bool over_row_header_ = false;
    ui::TShiftState last_shift_ = ui::TShiftState::None;
    std::int32_t current_row_ = -1;
    std::int32_t current_col_ = -1;
    std::int32_t previous_col_ = -1;
    std::u16string entry_text_;
};

// Whether any cell of the row from the first non-fixed column on has text.
bool RowHasText(const ui::TStringGrid& grid, std::int32_t row);
// Clears the non-fixed cells and leaves the fixed rows and that many data rows.
void ResetRows(ui::TStringGrid& grid, std::int32_t data_rows);
// The brush of data rows alternates between the even and the odd colour, the first data row
// counting as even; header rows keep theirs.
void SetBandColor(const ui::TStringGrid& grid, std::int32_t row, ui::TColour& brush,
                  ui::TColour even, ui::TColour odd);
void SetComboItems(ui::TStringGrid& grid, const std::vector<std::u16string>& items);
// The control if it is a grid, else its parent if that is one, else null.
ui::TStringGrid* GridOfControl(ui::TControl* control);

}  // namespace lithonote
