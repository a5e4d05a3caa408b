/*
 * Models a grid of strings together with its in-place cell editor. TStringGrid keeps the cells in
 * cells_ along with the cursor, the selection and its anchor, and owns Editor, which joins the
 * form under the grid once the grid is attached. ShowEditor starts an edit by copying the cursor
 * cell into the editor and moving focus there. The editor's keys and typed text reach the grid's
 * events; EndEdit then writes a modified text back, while CancelEdit drops it. The grid's On...
 * events let the owner choose editor kinds, formats, colours and alignment per cell.
 */
#include "ui/model/string_grid.h"

#include <algorithm>
#include <utility>

#include "ui/model/form.h"
#include "ui/model/grid_text.h"
#include "ui/model/presenter.h"
#include "util/text/format_decimal.h"

namespace lithonote::ui {
namespace {

// What a number box lets through: digits, signs, separators, exponents and blanks, so that
// the cell check sees what was typed.
bool FloatCharacter(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u'-' || c == u'+' ||
           c == u'e' || c == u'E' || c == u' ';
}

// The number of decimals a float format such as "0.00" shows.
std::size_t DecimalsOf(std::u16string_view format) {
    // "0.00" gives 2 and "0.0#" gives 3, since both '0' and '#' count. Counting stops at the first
    // other character, so "0.00%" gives 2, and a format without a point gives 0.
    const auto point = format.find(u'.');
    if (point == std::u16string_view::npos) {
        return 0;
    }
    std::size_t count = 0;
    for (std::size_t i = point + 1; i < format.size() && (format[i] == u'0' || format[i] == u'#');
         ++i) {
        ++count;
    }
    return count;
}

}  // namespace

// grid_ is the grid whose Editor member this is, so the reference stays valid for the editor's
// whole life.
TInplaceEditor::TInplaceEditor(TStringGrid& grid)
    : TControl(u"InplaceEditor", 0, 0, 0, 0), grid_(grid) {}

bool TInplaceEditor::KeyDown(TKey key, TShiftState shift) {
    // The grid's key events see the editor's keys too, with the editor as sender.
    if (grid_.OnKeyDown) {
        grid_.OnKeyDown(*this, key, shift);
        // When the key is None after OnKeyDown, whether a handler cleared it or it arrived as
        // None, the key counts as handled and nothing below runs.
        if (key == TKey::None) {
            return true;
        }
    }
    // Keys that TextCommandOfKey maps to an edit command run through EditCommand before any of the
    // grid keys below.
    if (const auto command = TextCommandOfKey(key, shift)) {
        return EditCommand(*command);
    }
    switch (key) {
        case TKey::Enter:
            // Enter goes through the grid's KeyPress, so OnKeyPress sees it with the editor as
            // sender, and the edit commits only when the cursor stays put.
            grid_.KeyPress(*this, u'\r');
            return true;
        case TKey::Escape:
            // The typed text is dropped. A grid that always shows its editor opens it again on the
            // same cell, with the stored text.
            grid_.CancelEdit();
            if (grid_.AlwaysShowEditor) {
                grid_.ShowEditor();
            }
            return true;
        case TKey::F2:
            return true;
        case TKey::Up:
        case TKey::Down:
        case TKey::Tab:
        case TKey::PageUp:
        case TKey::PageDown:
            // Left, Right, Home and End are not sent to the grid, so they move the caret through
            // EditKey rather than moving the cursor.
            return grid_.Navigate(key, shift);
        default:
            break;
    }
    const std::u16string before = Text;
    if (!EditKey(key, shift)) {
        return false;
    }
    // OnChange fires only when the text changed, while Changed() also follows caret and selection
    // moves.
    if (Text != before) {
        Modified = true;
        Fire(OnChange);
    }
    Changed();
    return true;
}

void TInplaceEditor::TypeText(std::u16string_view text) {
    std::u16string kept;
    // Each character passes OnKeyPress first, and one that is '\0' afterwards is dropped. A Float
    // editor keeps only FloatCharacter ones, so typing "1a2" stores "12". Modified and OnChange
    // follow even when nothing was kept.
    for (char16_t c : text) {
        if (grid_.OnKeyPress) {
            grid_.OnKeyPress(*this, c);
        }
        if (c != u'\0' && (Kind != TCellEditor::Float || FloatCharacter(c))) {
            kept.push_back(c);
        }
    }
    ReplaceSelection(kept);
    Modified = true;
    Fire(OnChange);
    Changed();
}

void TInplaceEditor::Choose(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Items.size()) {
        return;
    }
    Text = Items[static_cast<std::size_t>(index)];
    SelectAll();
    Modified = true;
    Fire(OnChange);
    Changed();
}

bool TInplaceEditor::EditCommand(TEditCommand command) {
    const std::u16string before = Text;
    const bool done = RunTextCommand(*this, *this, command, false);
    // Modified only ever turns on here: a Copy that leaves the text alone keeps Modified as it
    // was.
    Modified = Modified || Text != before;
    return done;
}

TStringGrid::TStringGrid(std::u16string name, std::int32_t col_count, std::int32_t row_count)
    : TControl(std::move(name), 0, 0, 0, 0), Editor(*this), cells_(col_count, 0) {
    ColWidths.assign(static_cast<std::size_t>(ColCount()), 64);
    SetRowCount(std::max(row_count, 1));
    // The cursor starts on the first non-fixed cell, pulled back onto the last column or row when
    // fixed ones fill the grid. With FixedRows 1 and a single row, it starts on row 0.
    cursor_ = {std::min(FixedCols, ColCount() - 1), std::min(FixedRows, RowCount() - 1)};
    selection_ = {cursor_.Col, cursor_.Row, cursor_.Col, cursor_.Row};
    anchor_ = cursor_;
    Editor.Parent = this;
    TabOrder = 0;
}

void TStringGrid::Attached(TForm& form) {
    form.AddControl(Editor, this);
}

void TStringGrid::SetColCount(std::int32_t count) {
    cells_.SetColCount(count);
    ColWidths.resize(static_cast<std::size_t>(ColCount()), 64);
    PlaceEditor();
    cursor_.Col = std::min(cursor_.Col, ColCount() - 1);
    selection_.Right = std::min(selection_.Right, ColCount() - 1);
    selection_.Left = std::min(selection_.Left, selection_.Right);
    Changed();
}

void TStringGrid::SetRowCount(std::int32_t count) {
    // At least one row always remains. An edit whose row is removed is cancelled before
    // PlaceEditor, losing its text. TopRow stays within FixedRows..count-1: with 3 rows and 1
    // fixed, a TopRow of 5 becomes 2.
    count = std::max(count, 1);
    cells_.SetRowCount(count);
    cursor_.Row = std::min(cursor_.Row, count - 1);
    selection_.Bottom = std::min(selection_.Bottom, count - 1);
    selection_.Top = std::min(selection_.Top, selection_.Bottom);
    if (Editing() && Editor.Cell.Row >= count) {
        CancelEdit();
    }
    TopRow = std::clamp(TopRow, FixedRows, std::max(count - 1, FixedRows));
    PlaceEditor();
    Changed();
}

void TStringGrid::AppendRow() {
    SetRowCount(RowCount() + 1);
    if (OnAutoAddRow) {
        OnAutoAddRow(*this, RowCount());
    }
}

const std::u16string& TStringGrid::Cell(std::int32_t col, std::int32_t row) const {
    return cells_.Cell(col, row).Text;
}

void TStringGrid::SetCell(std::int32_t col, std::int32_t row, std::u16string text) {
    // Coordinates outside the grid are ignored. An editor open on the cell takes the new text with
    // Modified cleared, so EndEdit will not write the edited text back over it.
    if (cells_.Contains(col, row)) {
        // An open editor on the cell shows what the program put there.
        if (Editing() && Editor.Cell == TGridCoord{col, row}) {
            Editor.Text = text;
            Editor.SelectAll();
            Editor.Modified = false;
        }
        cells_.SetText(col, row, std::move(text));
        Changed();
    }
}

void TStringGrid::SetCells(TGridCells cells) {
    // The sizes change first so that an edit on a row that disappears is cancelled. An edit still
    // open then shows its cell's incoming text before cells_ is replaced whole.
    SetRowCount(cells.RowCount());
    SetColCount(cells.ColCount());
    const TGridCoord edited = Editor.Cell;
    if (Editing() && cells.Cell(edited.Col, edited.Row).Text != Cell(edited.Col, edited.Row)) {
        SetCell(edited.Col, edited.Row, cells.Cell(edited.Col, edited.Row).Text);
    }
    cells_ = std::move(cells);
    Changed();
}

std::u16string TStringGrid::DisplayText(std::int32_t col, std::int32_t row) {
    const std::u16string& text = Cell(col, row);
    bool is_float = false;
    std::u16string format;
    // Fixed cells are never asked about. A float cell is formatted with its format's decimal
    // count, e.g. 2 for "0.00", and keeps its stored text when FormatDecimal gives nothing.
    if (OnGetFloatFormat && row >= FixedRows && col >= FixedCols) {
        OnGetFloatFormat(*this, {.Col = col, .Row = row}, is_float, format);
    }
    if (!is_float) {
        return text;
    }
    return FormatDecimal(text, DecimalsOf(format)).value_or(text);
}

const std::u16string& TStringGrid::Comment(std::int32_t col, std::int32_t row) const {
    return cells_.Cell(col, row).Comment;
}

TColour TStringGrid::CommentColour(std::int32_t col, std::int32_t row) const {
    return cells_.CommentColour(col, row);
}

void TStringGrid::SetComment(std::int32_t col, std::int32_t row, std::u16string text,
                             TColour colour) {
    if (cells_.Contains(col, row)) {
        cells_.SetComment(col, row, std::move(text), colour);
        Changed();
    }
}

void TStringGrid::RemoveComment(std::int32_t col, std::int32_t row) {
    SetComment(col, row, {}, kNoCommentColour);
}

void TStringGrid::MergeCells(std::int32_t col, std::int32_t row, std::int32_t width,
                             std::int32_t height) {
    if (cells_.Merge(col, row, width, height)) {
        Changed();
    }
}

void TStringGrid::SplitAllCells() {
    cells_.SplitAll();
    Changed();
}

TMergeInfo TStringGrid::MergeInfo(std::int32_t col, std::int32_t row) const {
    return cells_.MergeInfo(col, row);
}

TGridRect TStringGrid::WholeRows(std::int32_t top, std::int32_t bottom) const {
    // Top and bottom may come in either order, and only non-fixed columns are spanned:
    // WholeRows(5, 2) with 1 fixed column out of 4 gives 1,2-3,5.
    return {FixedCols, std::min(top, bottom), ColCount() - 1, std::max(top, bottom)};
}

bool TStringGrid::MoveTo(std::int32_t col, std::int32_t row) {
    // Fixed and outside cells are refused. Moving onto the cursor cell returns true at once, so an
    // open edit stays open and OnSelectCell is not asked.
    if (col < FixedCols || row < FixedRows || col >= ColCount() || row >= RowCount()) {
        return false;
    }
    const TGridCoord target{col, row};
    if (target == cursor_) {
        return true;
    }
    if (Editing()) {
        // The edit is stored before OnSelectCell gets a chance to refuse, so a refused move still
        // ends the edit.
        EndEdit();
    }
    if (OnSelectCell) {
        bool can_select = true;
        OnSelectCell(*this, target, can_select);
        if (!can_select) {
            return false;
        }
    }
    cursor_ = target;
    // The anchor moves with the cursor, so a later Shift key extends from here. Only a move left
    // of LeftCol scrolls the columns; rows scroll through ScrollToRow.
    anchor_ = target;
    selection_ = RowSelect ? WholeRows(row, row) : TGridRect{col, row, col, row};
    if (col < LeftCol) {
        LeftCol = col;
    }
    ScrollToRow(row);
    Changed();
    // The editor reopens only while the grid holds focus. If the editor held focus, EndEdit's
    // FocusGrid has already given it back to the grid.
    if (AlwaysShowEditor && Form() != nullptr && Form()->ActiveControl() == this) {
        ShowEditor();
    }
    return true;
}

void TStringGrid::ExtendSelectionTo(TGridCoord cell) {
    EndEdit();
    cursor_ = cell;
    // The anchor stays put, so the rectangle spans anchor and cell in any direction: anchor 1,2
    // and cell 3,1 give 1,1-3,2.
    selection_ = RowSelect
                     ? WholeRows(anchor_.Row, cell.Row)
                     : TGridRect{std::min(anchor_.Col, cell.Col), std::min(anchor_.Row, cell.Row),
                                 std::max(anchor_.Col, cell.Col), std::max(anchor_.Row, cell.Row)};
    Changed();
}

void TStringGrid::SetSelection(TGridRect selection) {
    // Fixed cells may be included. Each side is clamped into the grid, with Right kept no further
    // left than Left and Bottom no higher than Top. Cursor and anchor are untouched.
    selection.Left = std::clamp(selection.Left, 0, ColCount() - 1);
    selection.Right = std::clamp(selection.Right, selection.Left, ColCount() - 1);
    selection.Top = std::clamp(selection.Top, 0, RowCount() - 1);
    selection.Bottom = std::clamp(selection.Bottom, selection.Top, RowCount() - 1);
    selection_ = selection;
    Changed();
}

void TStringGrid::SelectRows(std::int32_t top, std::int32_t bottom) {
    SetSelection(WholeRows(top, bottom));
}

void TStringGrid::InsertRows(std::int32_t at, std::int32_t count) {
    if (count <= 0 || at < 0 || at > RowCount()) {
        return;
    }
    if (Editing()) {
        CancelEdit();
    }
    cells_.InsertRows(at, count);
    Changed();
}

void TStringGrid::RemoveRows(std::int32_t at, std::int32_t count) {
    // count is cut to the rows from at onward, and removing every row is refused. With 5 rows,
    // RemoveRows(3, 10) removes 2, while RemoveRows(0, 5) removes none. Afterwards the selection
    // collapses onto the clamped cursor.
    count = std::min(count, RowCount() - at);
    if (count <= 0 || at < 0 || RowCount() - count < 1) {
        return;
    }
    if (Editing()) {
        CancelEdit();
    }
    cells_.RemoveRows(at, count);
    cursor_.Row = std::clamp(cursor_.Row, std::min(FixedRows, RowCount() - 1), RowCount() - 1);
    TopRow = std::clamp(TopRow, FixedRows, std::max(RowCount() - 1, FixedRows));
    anchor_ = cursor_;
    selection_ = {cursor_.Col, cursor_.Row, cursor_.Col, cursor_.Row};
    Changed();
}

void TStringGrid::ClearNormalCells() {
    for (std::int32_t row = FixedRows; row < RowCount(); ++row) {
        for (std::int32_t col = FixedCols; col < ColCount(); ++col) {
            cells_.SetText(col, row, {});
        }
    }
    if (Editing()) {
        Editor.Text.clear();
        Editor.SelStart = Editor.SelLength = 0;
        Editor.Modified = false;
    }
    Changed();
}

void TStringGrid::CopySelection() {
    TGridTextRows rows;
    for (std::int32_t row = selection_.Top; row <= selection_.Bottom; ++row) {
        auto& cells = rows.emplace_back();
        for (std::int32_t col = selection_.Left; col <= selection_.Right; ++col) {
            cells.push_back(Cell(col, row));
        }
    }
    Clipboard().SetText(GridText(rows));
}

void TStringGrid::CutSelection() {
    CopySelection();
    for (std::int32_t row = selection_.Top; row <= selection_.Bottom; ++row) {
        for (std::int32_t col = selection_.Left; col <= selection_.Right; ++col) {
            cells_.SetText(col, row, {});
        }
    }
    Changed();
}

void TStringGrid::PasteSelection() {
    const std::u16string text = Clipboard().Text();
    if (text.empty()) {
        return;
    }
    const TGridTextRows rows = ParseGridText(text);
    const std::int32_t top = selection_.Top;
    const std::int32_t left = selection_.Left;
    const auto height = static_cast<std::int32_t>(rows.size());
    // The paste starts at the selection's top-left. Rows are added to fit, but columns never are.
    // With the top-left at 1,3 in four rows and four columns, a paste three wide and two high
    // grows the grid to five rows and fills columns 1..3 of rows 3 and 4. OnClipboardPaste then
    // gets 1,3-3,4.
    if (top + height > RowCount()) {
        SetRowCount(top + height);
    }
    std::int32_t right = left;
    for (std::int32_t i = 0; i < height; ++i) {
        const auto& cells = rows[static_cast<std::size_t>(i)];
        for (std::size_t j = 0; j < cells.size(); ++j) {
            const std::int32_t col = left + static_cast<std::int32_t>(j);
            if (col >= ColCount()) {
                break;
            }
            cells_.SetText(col, top + i, cells[j]);
            right = std::max(right, col);
        }
    }
    Changed();
    if (OnClipboardPaste) {
        OnClipboardPaste(*this, TGridRect{left, top, right, top + height - 1});
    }
}

TCellEditor TStringGrid::EditorKindAt(std::int32_t col, std::int32_t row) {
    if (col < FixedCols || row < FixedRows || !cells_.Contains(col, row)) {
        return TCellEditor::None;
    }
    TCellEditor kind = DefaultEditor;
    if (OnGetEditorType) {
        OnGetEditorType(*this, {.Col = col, .Row = row}, kind);
    }
    return kind;
}

bool TStringGrid::ShowEditor(bool select_all) {
    if (Editing()) {
        FocusEditor();
        return true;
    }
    const TCellEditor kind = EditorKindAt(cursor_.Col, cursor_.Row);
    if (kind == TCellEditor::None) {
        return false;
    }
    Editor.Kind = kind;
    Editor.Cell = cursor_;
    Editor.Text = Cell(cursor_.Col, cursor_.Row);
    // Typing passes true, so the first character replaces the cell text; F2 passes false and puts
    // the caret at the end.
    if (select_all) {
        Editor.SelectAll();
    } else {
        Editor.SelStart = static_cast<std::int32_t>(Editor.Text.size());
        Editor.SelLength = 0;
    }
    Editor.Open = true;
    PlaceEditor();
    Editor.Modified = false;
    if (OnGetEditorProp) {
        OnGetEditorProp(*this, cursor_, Editor);
    }
    FocusEditor();
    Changed();
    return true;
}

void TStringGrid::FocusEditor() {
    if (Form() != nullptr && Form()->ActiveControl() == this) {
        Form()->SetFocus(&Editor);
    }
}

void TStringGrid::EndEdit() {
    if (!Editing()) {
        return;
    }
    // Only an edit the person made is checked and stored; passing through a cell is none.
    if (Editor.Modified) {
        const TGridCoord cell = Editor.Cell;
        std::u16string value = Editor.Text;
        bool valid = true;
        if (OnCellValidate) {
            OnCellValidate(*this, cell, value, valid);
        }
        cells_.SetText(cell.Col, cell.Row, std::move(value));
    }
    Editor.Open = false;
    FocusGrid();
    Changed();
}

void TStringGrid::CommitEdit() {
    if (!Editing()) {
        return;
    }
    EndEdit();
    if (AlwaysShowEditor) {
        ShowEditor();
    }
}

void TStringGrid::CancelEdit() {
    if (!Editing()) {
        return;
    }
    Editor.Open = false;
    FocusGrid();
    Changed();
}

void TStringGrid::FocusGrid() {
    if (Form() != nullptr && Form()->ActiveControl() == &Editor) {
        // quiet_focus_ makes Entered ignore this focus change, which would otherwise reopen the
        // editor that was just closed.
        quiet_focus_ = true;
        Form()->SetFocus(this);
        quiet_focus_ = false;
    }
}

void TStringGrid::Entered(bool /*by_keyboard*/) {
    if (quiet_focus_) {
        return;
    }
    // Focus that arrives while an edit is open passes on to the editor, and with AlwaysShowEditor
    // a new edit is opened.
    if (AlwaysShowEditor || Editing()) {
        ShowEditor();
    }
}

void TStringGrid::FocusLeft() {
    CommitEdit();
}

TColour TStringGrid::CellColour(std::int32_t col, std::int32_t row) {
    TColour brush = col < FixedCols || row < FixedRows ? 0xF0F0F0 : kWindowColour;
    if (OnGetCellColour) {
        OnGetCellColour(*this, {.Col = col, .Row = row}, brush);
    }
    return brush;
}

void TStringGrid::Alignment(std::int32_t col, std::int32_t row, THorizontalAlign& horizontal,
                            TVerticalAlign& vertical) {
    horizontal = DefaultAlignment;
    vertical = TVerticalAlign::Centre;
    if (OnGetAlignment) {
        OnGetAlignment(*this, {.Col = col, .Row = row}, horizontal, vertical);
    }
}

void TStringGrid::KeyPress(TControl& sender, char16_t key) {
    const TGridCoord before = cursor_;
    if (OnKeyPress) {
        OnKeyPress(sender, key);
    }
    // OnKeyPress may move the cursor. If it did, or if the key is not Enter, nothing more happens
    // here.
    if (key != u'\r' || cursor_ != before) {
        return;
    }
    // Enter on the same cell ends its edit; a grid always in edit mode opens it again.
    if (Editing()) {
        CommitEdit();
    } else {
        ShowEditor();
    }
}

bool TStringGrid::Navigate(TKey key, TShiftState shift) {
    // Shift with Up or Down selects a range of rows, ending an edit; Shift with Left or Right
    // selects text while editing.
    const bool vertical = key == TKey::Up || key == TKey::Down;
    if (Has(shift, TShiftState::Shift) && vertical && Editing()) {
        EndEdit();
    }
    // Shift never extends with Tab, where it means walking backwards, nor while an edit is still
    // open.
    const bool extend = Has(shift, TShiftState::Shift) && !Editing() && key != TKey::Tab;
    TGridCoord to = cursor_;
    switch (key) {
        case TKey::Up:
            to.Row = std::max(to.Row - 1, FixedRows);
            break;
        case TKey::Down:
            // Down on the last row with AppendRowOnArrowDown stores any edit, appends a row and
            // moves onto it; Shift+Down extending the selection does not append.
            if (to.Row == RowCount() - 1 && AppendRowOnArrowDown && !extend) {
                if (Editing()) {
                    EndEdit();
                }
                AppendRow();
            }
            to.Row = std::min(to.Row + 1, RowCount() - 1);
            break;
        case TKey::Left:
        case TKey::Right:
        case TKey::Home:
        case TKey::End:
            if (Editing()) {
                return false;
            }
            to.Col = key == TKey::Left    ? std::max(to.Col - 1, FixedCols)
                     : key == TKey::Right ? std::min(to.Col + 1, ColCount() - 1)
                     : key == TKey::Home  ? FixedCols
                                          : ColCount() - 1;
            break;
        case TKey::PageUp:
            to.Row = FixedRows;
            break;
        case TKey::PageDown:
            to.Row = RowCount() - 1;
            break;
        case TKey::Tab: {
            // Ctrl+Tab, or Tab when TabMovesCells is off, is left unhandled. Tab walks the cells
            // row by row: with 4 columns and 1 fixed, Tab at 3,2 goes to 1,3 and Shift+Tab brings
            // it back. On the last or first cell the cursor stays.
            if (!TabMovesCells || Has(shift, TShiftState::Ctrl)) {
                return false;
            }
            const bool back = Has(shift, TShiftState::Shift);
            if (!back && to.Col + 1 < ColCount()) {
                ++to.Col;
            } else if (!back && to.Row + 1 < RowCount()) {
                to = {FixedCols, to.Row + 1};
            } else if (back && to.Col > FixedCols) {
                --to.Col;
            } else if (back && to.Row > FixedRows) {
                to = {ColCount() - 1, to.Row - 1};
            }
            MoveTo(to.Col, to.Row);
            return true;
        }
        default:
            return false;
    }
    if (!extend) {
        MoveTo(to.Col, to.Row);
        return true;
    }
    ExtendSelectionTo(to);
    ScrollToRow(to.Row);
    return true;
}

bool TStringGrid::KeyDown(TKey key, TShiftState shift) {
    if (key == TKey::Enter) {
        KeyPress(*this, u'\r');
        return true;
    }
    if (key == TKey::F2) {
        ShowEditor(false);
        return true;
    }
    return Navigate(key, shift);
}

void TStringGrid::TypeText(std::u16string_view text) {
    // Typing on the grid opens the editor with all its text selected, so the typing replaces the
    // cell. On a cell that has no editor kind, the text is dropped.
    if (!Editing() && !ShowEditor(true)) {
        return;
    }
    Editor.TypeText(text);
}

void TStringGrid::Choose(std::int32_t index) {
    if (Editing()) {
        Editor.Choose(index);
    }
}

void TStringGrid::Accept(TControlVisitor& visitor) {
    visitor.Visit(*this);
}

void TInplaceEditor::Accept(TControlVisitor& visitor) {
    visitor.Visit(*this);
}

}  // namespace lithonote::ui
