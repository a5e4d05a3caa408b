// A string grid: rows and columns of texts with fixed header rows and columns, a cursor cell, a
// selection, an in-place editor and the clipboard, as a person uses a spreadsheet-like grid.
// Its events let a window check edits, choose editors and colours, and follow the cursor.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/model/controls.h"
#include "ui/model/grid_cells.h"

namespace lithonote::ui {

class TStringGrid;

struct TGridCoord {
    std::int32_t Col = 0;
    std::int32_t Row = 0;
    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

inline constexpr TColour kWindowColour = 0xFFFFFF;

enum class TCellEditor { None, Text, Float, Combo };
enum class THorizontalAlign { Left, Centre, Right };
enum class TVerticalAlign { Top, Centre, Bottom };
struct TGridFont {
    std::u16string Name = u"MS UI Gothic";
    std::int32_t Height = 13;  // pixels
    bool Bold = false;
};

// The editor over the cursor cell while a cell is edited: a text box, a number box or an
// editable drop-down. It is the grid's child control and has the focus while open; the grid
// places it over the cell as it scrolls, and hides it while the cell is out of view.
class TInplaceEditor : public TControl, public TTextState {
  public:
    explicit TInplaceEditor(TStringGrid& grid);
    void Accept(TControlVisitor& visitor) override;
    bool KeyDown(TKey key, TShiftState shift) override;
    void TypeText(std::u16string_view text) override;
    void Choose(std::int32_t index) override;
    bool EditCommand(TEditCommand command) override;
    bool CanFocus() const override { return Open; }

    TStringGrid& Grid() const { return grid_; }

    bool Open = false;
    // The person changed the text since the editor opened.
    bool Modified = false;
    TCellEditor Kind = TCellEditor::Text;
    // The drop-down's items, for the combo editor.
    std::vector<std::u16string> Items;
    TGridCoord Cell;

  private:
    TStringGrid& grid_;
};

class TStringGrid : public TControl {
  public:
    TStringGrid(std::u16string name, std::int32_t col_count, std::int32_t row_count);
    void Accept(TControlVisitor& visitor) override;
    bool CanFocus() const override { return Visible && Enabled; }
    bool KeyDown(TKey key, TShiftState shift) override;
    void TypeText(std::u16string_view text) override;
    void Choose(std::int32_t index) override;
    void Entered(bool by_keyboard) override;
    // Leaving the grid ends an edit; a grid always in edit mode keeps showing the editor.
    void FocusLeft() override;
    void Attached(TForm& form) override;

    // Shape.
    std::int32_t ColCount() const { return cells_.ColCount(); }
    std::int32_t RowCount() const { return cells_.RowCount(); }
    void SetColCount(std::int32_t count);
    // Rows added at the end are empty; rows removed from the end take their texts along.
    void SetRowCount(std::int32_t count);
    // Adds an empty row at the end, as arrow down on the last row does, and tells OnAutoAddRow.
    void AppendRow();
    std::int32_t FixedCols = 1;
    std::int32_t FixedRows = 1;
    std::vector<std::int32_t> ColWidths;
    std::int32_t DefaultRowHeight = 22;
    std::int32_t HeaderRowHeight = 22;

    // Cells; reading outside the grid gives the empty text, writing there does nothing.
    const std::u16string& Cell(std::int32_t col, std::int32_t row) const;
    void SetCell(std::int32_t col, std::int32_t row, std::u16string text);
    // The text as shown: float columns formatted by their float format.
    std::u16string DisplayText(std::int32_t col, std::int32_t row);
    const std::u16string& Comment(std::int32_t col, std::int32_t row) const;
    TColour CommentColour(std::int32_t col, std::int32_t row) const;
    void SetComment(std::int32_t col, std::int32_t row, std::u16string text,
                    TColour colour = kNoCommentColour);
    void RemoveComment(std::int32_t col, std::int32_t row);
    void MergeCells(std::int32_t col, std::int32_t row, std::int32_t width, std::int32_t height);
    void SplitAllCells();
    TMergeInfo MergeInfo(std::int32_t col, std::int32_t row) const;
    const std::vector<TGridRect>& Merges() const { return cells_.Merges(); }
    // Everything the cells hold, as a value that shares its rows with its copies.
    const TGridCells& Cells() const { return cells_; }
    // Takes all the cells at once, its shape included (as SetRowCount and SetColCount change it);
    // an open editor on a cell whose text changes shows the new text.
    void SetCells(TGridCells cells);

    // The cursor cell and the selection (which holds the cursor).
    std::int32_t Col() const { return cursor_.Col; }
    std::int32_t Row() const { return cursor_.Row; }
    // Moves the cursor as a person does: an open edit ends (and is checked) first; the select
    // cell event may refuse. The selection becomes the cell (or its whole row in row selection).
    bool MoveTo(std::int32_t col, std::int32_t row);
    const TGridRect& Selection() const { return selection_; }
    void SetSelection(TGridRect selection);
    void SelectRows(std::int32_t top, std::int32_t bottom);
    // Whole-row selection by the mouse.
    bool RowSelect = false;

    // The view (grid_viewport.cpp).
    // Moves the view: a wheel notch is three rows (or columns), a page what the grid shows.
    void Scroll(const TInputEvent& event) override;
    // The first column and row shown after the fixed ones: what is scrolled away lies before.
    std::int32_t LeftCol = 1;
    std::int32_t TopRow = 1;
    // How many normal rows the grid's height shows whole (at least one); 0 before it has one.
    std::int32_t VisibleRowCount() const;
    // How many normal columns from LeftCol the grid's width shows whole (at least one); 0
    // before it has one.
    std::int32_t VisibleColCount() const;
    // The last TopRow and LeftCol a scroll can reach: the last rows or columns fill the view.
    std::int32_t LastTopRow() const;
    std::int32_t LastLeftCol() const;
    // Scrolled away from the first rows or columns.
    bool Scrolled() const { return TopRow > FixedRows || LeftCol > FixedCols; }
    // Scrolls so that the row is shown whole: a grid follows its cursor.
    void ScrollToRow(std::int32_t row);
    // The top row that shows the row whole with the least scrolling: TopRow while it is shown.
    std::int32_t TopRowShowing(std::int32_t row) const;
    // The cell under the point of the grid's client area, or -1, -1 outside the cells.
    TGridCoord CellAt(std::int32_t x, std::int32_t y) const;
    // The cell's rectangle in the client area, in pixels (right and bottom exclusive); a row
    // scrolled away lies above the normal rows' area.
    TGridRect CellBounds(std::int32_t col, std::int32_t row) const;

    // The mouse (grid_mouse.cpp). A left click on a cell moves the cursor there, with Shift
    // extends the selection to it; on the top-left cell it may select all; on a column's header
    // border it starts sizing the column.
    void MouseDown(const TInputEvent& event) override;
    void MouseMove(const TInputEvent& event) override;
    void MouseUp(const TInputEvent& event) override;
    bool CapturesMouse() const override { return SizingColumn(); }
    // The sizing cursor over a column border that can be dragged, else MouseCursor.
    TMouseCursor CursorAt(std::int32_t x, std::int32_t y) const override;
    TMouseCursor MouseCursor = TMouseCursor::Default;
    // The cell a mouse event is on: the cell it names, or the one under its point; -1, -1
    // outside the cells.
    TGridCoord MouseCell(const TInputEvent& event) const;
    // Columns are sized by dragging the right border of their header cell.
    bool ColumnSizing = false;
    // The column whose header border is under the point (within a few pixels), or -1; always
    // -1 without ColumnSizing.
    std::int32_t ColumnBorderAt(std::int32_t x, std::int32_t y) const;
    // A column's border is being dragged.
    bool SizingColumn() const { return sizing_col_ >= 0; }

    // Operations.
    void InsertRows(std::int32_t at, std::int32_t count);
    void RemoveRows(std::int32_t at, std::int32_t count);
    void ClearNormalCells();
    // Copy, cut and paste of the selection through the form's clipboard: columns separated by
    // tabs, rows by line ends. Pasting starts at the selection's top-left cell, adds rows that
    // are missing but never columns, selects what it pasted and fires OnClipboardPaste.
    void CopySelection();
    void CutSelection();
    void PasteSelection();

    // The in-place editor.
    TInplaceEditor Editor;
    bool Editing() const { return Editor.Open; }
    // Opens the editor on the cursor cell when the cell has one; with the text selected or the
    // caret at its end.
    bool ShowEditor(bool select_all = true);
    // Ends the edit: the cell validate event checks the text, which the cell then takes.
    void EndEdit();
    // Ends an open edit as EndEdit does, and a grid always in edit mode opens the editor again
    // on the cursor cell: what Enter, leaving the grid and a command that takes the grid's
    // texts do to an edit. Nothing without an open edit.
    void CommitEdit();
    // Ends the edit without taking the text.
    void CancelEdit();
    TCellEditor EditorKindAt(std::int32_t col, std::int32_t row);

    // Options.
    bool AlwaysShowEditor = false;
    bool TabMovesCells = false;
    bool AllowCtrlEnter = true;
    bool AppendRowOnArrowDown = false;
    bool SelectAllOnTopLeftClick = false;
    // An editor kind for cells the editor-type event leaves alone.
    TCellEditor DefaultEditor = TCellEditor::Text;

    // Look.
    TGridFont Font;
    TGridFont HeaderFont;
    TGridFont ActiveCellFont;
    THorizontalAlign DefaultAlignment = THorizontalAlign::Left;
    TColour GridLineColour = 0xABABAB;
    TColour ActiveCellColour = 0xF3F3F3;
    TColour SelectionColour = 0xDAA026;
    TColour SelectionTextColour = 0xFFFFFF;
    // The brush of a cell as the colour event leaves it.
    TColour CellColour(std::int32_t col, std::int32_t row);
    void Alignment(std::int32_t col, std::int32_t row, THorizontalAlign& horizontal,
                   TVerticalAlign& vertical);

    // Events. One that is about a cell names it as a TGridCoord, whose Col and Row a handler
    // reads by name: two bare numbers in a swapped order would compile.
    std::function<void(TStringGrid&, TGridCoord cell, bool& can_select)> OnSelectCell;
    // When an edit ends: the value may be changed; a false verdict keeps the value given back.
    std::function<void(TStringGrid&, TGridCoord cell, std::u16string& value, bool& valid)>
        OnCellValidate;
    std::function<void(TStringGrid&, TGridCoord cell, TCellEditor& editor)> OnGetEditorType;
    std::function<void(TStringGrid&, TGridCoord cell, TInplaceEditor& editor)> OnGetEditorProp;
    std::function<void(TStringGrid&, TGridCoord cell, bool& is_float, std::u16string& format)>
        OnGetFloatFormat;
    std::function<void(TStringGrid&, TGridCoord cell, TColour& brush)> OnGetCellColour;
    std::function<void(TStringGrid&, TGridCoord cell, THorizontalAlign& horizontal,
                       TVerticalAlign& vertical)>
        OnGetAlignment;
    std::function<void(TStringGrid&, std::int32_t row_count)> OnAutoAddRow;
    std::function<void(TStringGrid&, const TGridRect& pasted)> OnClipboardPaste;

  private:
    // The width left for the scrolling columns once the fixed ones are drawn.
    std::int32_t RoomBesideFixedCols() const;
    friend class TInplaceEditor;
    // Navigation keys of the grid, with or without the editor open; false for other keys.
    bool Navigate(TKey key, TShiftState shift);
    // A key down and, for Enter, the key press, as the grid's key events see them.
    void KeyPress(TControl& sender, char16_t key);
    void FocusGrid();
    void FocusEditor();
    // Sets the view's first row and column, clamped to what a scroll can reach.
    void ScrollTo(std::int32_t top_row, std::int32_t left_col);
    // Puts the open editor over its cell where the grid shows it now, inside the cell's grid
    // lines; hidden while the cell is scrolled out of view.
    void PlaceEditor();
    TGridRect WholeRows(std::int32_t top, std::int32_t bottom) const;
    // Shift with a click or an arrow key: an open edit ends, the cursor goes to the normal cell
    // and the selection spans it and the anchor (their whole rows in row selection). The anchor
    // stays, no select cell event asks, and the view stays: the keys scroll after it.
    void ExtendSelectionTo(TGridCoord cell);

    TGridCells cells_;
    TGridCoord cursor_;
    TGridRect selection_;
    TGridCoord anchor_;
    // The focus coming back from the editor does not open it again.
    bool quiet_focus_ = false;
    // The column being sized and its left edge.
    std::int32_t sizing_col_ = -1;
    std::int32_t sizing_left_ = 0;
};

}  // namespace lithonote::ui
