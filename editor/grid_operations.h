// What the editor's two windows share about their grids: clipboard and delete commands, whole-row
// operations, what Enter and the arrow keys do, row selection by the row header, the header
// alignment and the repetition of a pasted block. Each window keeps one object, forwards its
// grid's events to it and calls its operations from its commands. It works on the grid only
// through the grid's public operations and records no undo steps itself.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/model/string_grid.h"

namespace lithonote {

// Left, Top, Right and Bottom of the rows an operation worked on.
using TRowRect = ui::TGridRect;

class TOstrelAdvStringGrid {
  public:
    TOstrelAdvStringGrid() = default;
    TOstrelAdvStringGrid(const TOstrelAdvStringGrid&) = delete;
    TOstrelAdvStringGrid& operator=(const TOstrelAdvStringGrid&) = delete;
    virtual ~TOstrelAdvStringGrid() = default;

    // Each takes the focused control and returns the grid it worked on, or null when the
    // control is neither a grid nor a grid's in-place editor.
    virtual ui::TStringGrid* DeleteSelection(ui::TControl* focused);
    virtual ui::TStringGrid* CutSelection(ui::TControl* focused);
    virtual ui::TStringGrid* CopySelection(ui::TControl* focused);
    virtual ui::TStringGrid* PasteSelection(ui::TControl* focused);
    virtual ui::TStringGrid* CopyRows(ui::TControl* focused, TRowRect& rows);
    virtual ui::TStringGrid* InsertRows(ui::TControl* focused, TRowRect& rows);
    virtual ui::TStringGrid* InsertPastedRows(ui::TControl* focused, TRowRect& rows);
    virtual ui::TStringGrid* DeleteRows(ui::TControl* focused, TRowRect& rows);

    // The grid's events, forwarded by the window with the grid (or its editor) as sender.
    void Enter(ui::TControl& sender);
    void Exit(ui::TControl& sender);
    void GetAlignment(ui::TStringGrid& grid, std::int32_t row, std::int32_t col,
                      ui::THorizontalAlign& horizontal, ui::TVerticalAlign& vertical) const;
    bool MouseMove(ui::TControl& sender, const ui::TInputEvent& event);
    void MouseUp(ui::TControl& sender, const ui::TInputEvent& event);
    void Click(ui::TControl& /*sender*/) {}
    void KeyDown(ui::TControl& sender, ui::TKey key, ui::TShiftState shift, bool flag);
    // Enter moves the cursor as EnterMode says; the key is left to the grid. True when a row was
    // appended (mode 1) or the cursor went down (modes 2 and 3).
    bool KeyPress(ui::TControl& sender, char16_t key);
    void ClipboardPasteDone(ui::TStringGrid& grid, const ui::TGridRect& pasted);
    bool SelectCell(ui::TStringGrid& grid, std::int32_t col, std::int32_t row);
    bool IsEditing(const ui::TStringGrid& grid) const { return grid.Editing(); }

    std::int32_t MouseRow = -1;
    // 1: Enter goes to the next column, wrapping to the next row; 2: to the next row; 3: back to
    // the remembered column, then to the next row.
    std::int32_t EnterMode = 3;
    std::int32_t RememberedCol = -1;
    bool OverRowHeader = false;
    ui::TShiftState LastShift = ui::TShiftState::None;
    std::int32_t CurrentRow = -1;
    std::int32_t CurrentCol = -1;
    // The current cell's text when the cursor entered it: what a rejected edit gets back.
    std::u16string EntryText;
    std::int32_t PreviousRow = -1;
    std::int32_t PreviousCol = -1;

  private:
    // The row block of the selection: all its rows when it spans every non-fixed column,
    // otherwise its top row.
    TRowRect RowBlock(const ui::TStringGrid& grid) const;
    void RestoreScroll(ui::TStringGrid& grid, std::int32_t left_col);
    // Appends a row as arrow down on the last row does, when the grid does that.
    bool AppendRow(ui::TStringGrid& grid) const;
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
