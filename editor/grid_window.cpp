/*
 * Builds the edit and row actions of a grid window, sets up its grid and menus, and routes every
 * command to the active control. Cut, paste, delete and the row commands run through operations_
 * and, when a grid changed outside its in-place editor, record the new cells in UndoStack; undo
 * steps back the stack's group. Attach wires the grid's events to operations_ and to this object,
 * so both must stay alive while the grid can raise events. The context menu switches between cell
 * and row commands as the mouse moves.
 */
#include "editor/grid_window.h"

#include <algorithm>
#include <initializer_list>

namespace lithonote {
namespace {

using ui::TAction;
using ui::TKey;
using ui::TShiftState;

// Every action gets the edit category; the row commands pass no shortcut and no hint.
void SetUp(TAction& action, std::u16string name, std::u16string caption,
           ui::TShortCut shortcut = {}, std::u16string hint = {}) {
    action.Name = std::move(name);
    action.Caption = std::move(caption);
    action.ShortCut = shortcut;
    action.Hint = std::move(hint);
    action.Category = kEditCommandCategory;
}

ui::TShortCut Ctrl(char16_t letter) {
    return {ui::LetterKey(letter), TShiftState::Ctrl};
}

}  // namespace

TGridWindowCommands::TGridWindowCommands(ui::TForm& form) : form_(form) {
    // Enter moves to the next column.
    operations_.EnterMode = TEnterMode::NextColumn;
    SetUp(EditorCut, u"EditorCut", u"切り取り(&T)", Ctrl(u'X'),
          u"切り取り|選択部分を切り取ってクリップボードに入れます");
    SetUp(EditorCopy, u"EditorCopy", u"コピー(&C)", Ctrl(u'C'),
          u"コピー|選択部分をコピーしてクリップボードに入れます");
    SetUp(EditorPaste, u"EditorPaste", u"貼り付け(&P)", Ctrl(u'V'),
          u"貼り付け|クリップボードの内容を挿入します");
    SetUp(EditorDelete, u"EditorDelete", u"削除(&D)", {TKey::Delete, TShiftState::None},
          u"削除|選択部分を消去します");
    SetUp(EditorUndo, u"EditorUndo", u"元に戻す(&U)", Ctrl(u'Z'),
          u"元に戻す|直前の操作を元に戻します");
    SetUp(EditorInsertRow, u"EditorInsertRow", u"行挿入");
    SetUp(EditorCopyRow, u"EditorCopyRow", u"行コピー");
    SetUp(EditorInsertPasteRow, u"EditorInsertPasteRow", u"コピーした行の挿入");
    SetUp(EditorDeleteRow, u"EditorDeleteRow", u"行削除");

    EditorCut.OnExecute = [this](TAction&) {
        // When the active control is not a grid, the Cut command goes to the control itself.
        EditActiveControl(&TOstrelAdvStringGrid::CutSelection, ui::TEditCommand::Cut);
    };
    EditorPaste.OnExecute = [this](TAction&) {
        EditActiveControl(&TOstrelAdvStringGrid::PasteSelection, ui::TEditCommand::Paste);
    };
    EditorDelete.OnExecute = [this](TAction&) {
        EditActiveControl(&TOstrelAdvStringGrid::DeleteSelection, ui::TEditCommand::Delete);
    };
    // Copy changes no cells, so it records nothing.
    EditorCopy.OnExecute = [this](TAction&) { Copy(); };
    EditorUndo.OnExecute = [this](TAction&) { Undo(); };
    EditorInsertRow.OnExecute = [this](TAction&) { RowCommand(&TOstrelAdvStringGrid::InsertRows); };
    EditorDeleteRow.OnExecute = [this](TAction&) { RowCommand(&TOstrelAdvStringGrid::DeleteRows); };
    EditorInsertPasteRow.OnExecute = [this](TAction&) {
        RowCommand(&TOstrelAdvStringGrid::InsertPastedRows);
    };
    EditorCopyRow.OnExecute = [this](TAction&) {
        // The row rectangle the operation fills is not used; copying rows records nothing.
        TRowRect rows;
        operations_.CopyRows(form_.ActiveControl(), rows);
    };
    for (TAction* action :
         {&EditorCut, &EditorCopy, &EditorPaste, &EditorDelete, &EditorUndo, &EditorInsertRow,
          &EditorCopyRow, &EditorInsertPasteRow, &EditorDeleteRow}) {
        form.Actions.Add(*action);
    }
}

void TGridWindowCommands::Attach(ui::TStringGrid& grid, ui::TPopupMenu& popup,
                                 TDeleteRowPlace delete_row) {
    grid.HeaderRowHeight = 22;
    grid.AlwaysShowEditor = true;
    grid.TabMovesCells = true;
    grid.AllowCtrlEnter = false;
    // Rows the grid appends itself are outside the recorded state; RecordCellEdit then reads the
    // whole grid.
    grid.AppendRowOnArrowDown = true;
    grid.SelectAllOnTopLeftClick = true;
    grid.ColumnSizing = true;
    grid.Font = {u"MS UI Gothic", 13, false};
    grid.HeaderFont = grid.Font;
    grid.ActiveCellFont = grid.Font;
    grid.GridLineColour = 0xABABAB;
    grid.ActiveCellColour = 0xF3F3F3;
    grid.SelectionColour = 0xDAA026;
    grid.SelectionTextColour = 0xFFFFFF;

    // Menu order: cut, copy, paste, delete, insert row, copy row, then the two commands in the
    // order delete_row gives, a separator and undo.
    for (TAction* action :
         {&EditorCut, &EditorCopy, &EditorPaste, &EditorDelete, &EditorInsertRow, &EditorCopyRow}) {
        popup.Items.Add(*action);
    }
    if (delete_row == TDeleteRowPlace::BeforeInsertPasted) {
        popup.Items.Add(EditorDeleteRow);
        popup.Items.Add(EditorInsertPasteRow);
    } else {
        popup.Items.Add(EditorInsertPasteRow);
        popup.Items.Add(EditorDeleteRow);
    }
    popup.Items.AddSeparator();
    popup.Items.Add(EditorUndo);

    // The handlers hold references to operations_ and to this object, not copies.
    TOstrelAdvStringGrid& ops = operations_;
    grid.OnEnter = [&ops](ui::TControl& sender) { ops.Enter(sender); };
    grid.OnExit = [&ops](ui::TControl& sender) { ops.Exit(sender); };
    // This handler needs this object, not only operations_, because it also switches the context
    // menu.
    grid.OnMouseMove = [this](ui::TControl& sender, const ui::TInputEvent& event) {
        MouseOver(sender, event);
    };
    // A pointer that presses on a cell is over it, also when no move was reported before the
    // press (a script's click, a touch).
    grid.OnMouseDown = grid.OnMouseMove;
    grid.OnMouseUp = [&ops](ui::TControl& sender, const ui::TInputEvent& event) {
        ops.MouseUp(sender, event);
    };
    grid.OnKeyDown = [&ops](ui::TControl& sender, TKey& key, TShiftState shift) {
        ops.KeyDown(sender, key, shift);
    };
    grid.OnKeyPress = [&ops](ui::TControl& sender, char16_t& key) { ops.KeyPress(sender, key); };
    grid.OnClipboardPaste = [&ops](ui::TStringGrid& g, const ui::TGridRect& pasted) {
        ops.ClipboardPasteDone(g, pasted);
    };
    grid.OnSelectCell = [&ops](ui::TStringGrid& g, ui::TGridCoord cell, bool&) {
        ops.SelectCell(g, cell);
    };
    grid.OnGetAlignment = [&ops](ui::TStringGrid& g, ui::TGridCoord cell,
                                 ui::THorizontalAlign& horizontal, ui::TVerticalAlign& vertical) {
        ops.GetAlignment(g, cell, horizontal, vertical);
    };
    grid.OnAutoAddRow = [](ui::TStringGrid&, std::int32_t) {};
    grid.PopupMenu = &popup;
    popup_ = &popup;
    // The menu starts with the cell commands shown.
    ShowRowCommands(false);
    // Last, so the state undo returns to is the grid with all options set; this also clears the
    // history.
    UndoStack.AddGrid(grid);
}

void TGridWindowCommands::AddEditMenu(ui::TMainMenu& menu) {
    ui::TMenuItem& edit = menu.Items.Add(u"編集(&E)", u"mEdit");
    for (TAction* action : {&EditorCut, &EditorCopy, &EditorPaste, &EditorDelete}) {
        edit.Add(*action);
    }
    edit.AddSeparator();
    edit.Add(EditorUndo);
}

void TGridWindowCommands::Baseline(ui::TStringGrid& grid) {
    UndoStack.AddGrid(grid);
    // The cursor cell may hold another text now: a rejected edit must get back this one.
    operations_.CellsRefilled(grid);
}

void TGridWindowCommands::RecordChange(ui::TStringGrid& grid) {
    // Changes to a grid other than the tracked one are ignored.
    if (&grid == UndoStack.Grid()) {
        UndoStack.RecordChange();
    }
}

void TGridWindowCommands::RecordCellEdit(ui::TStringGrid& grid, ui::TGridCoord cell,
                                         const std::u16string& text) {
    if (&grid == UndoStack.Grid()) {
        UndoStack.RecordCellEdit(cell.Col, cell.Row, text);
    }
}

void TGridWindowCommands::ShowRowCommands(bool rows) {
    if (popup_ == nullptr) {
        return;
    }
    const auto in = [](const TAction* action, std::initializer_list<const TAction*> actions) {
        return std::find(actions.begin(), actions.end(), action) != actions.end();
    };
    // Items whose action is in neither list (delete, separators) keep their visibility.
    for (const auto& item : popup_->Items.Items()) {
        if (in(item->Action, {&EditorCut, &EditorCopy, &EditorPaste, &EditorUndo})) {
            item->Visible = !rows;
        } else if (in(item->Action, {&EditorInsertRow, &EditorCopyRow, &EditorInsertPasteRow,
                                     &EditorDeleteRow})) {
            item->Visible = rows;
        }
    }
}

ui::TStringGrid* TGridWindowCommands::ActiveGrid() const {
    return GridOfControl(form_.ActiveControl());
}

void TGridWindowCommands::EditActiveControl(
    ui::TStringGrid* (TOstrelAdvStringGrid::*on_grid)(ui::TControl*), ui::TEditCommand command) {
    ui::TControl* control = form_.ActiveControl();
    if (control == nullptr) {
        return;
    }
    // The operation returns the grid it acted on, or null when the control is not a grid; while
    // the grid is editing, the change went to the in-place editor and is recorded later through
    // RecordCellEdit.
    if (ui::TStringGrid* grid = (operations_.*on_grid)(control)) {
        if (!grid->Editing()) {
            RecordChange(*grid);
        }
        return;
    }
    // Other controls act as on the platform's own delete key and clipboard messages.
    if (command == ui::TEditCommand::Delete) {
        control->KeyDown(TKey::Delete, TShiftState::None);
    } else {
        control->EditCommand(command);
    }
}

void TGridWindowCommands::Copy() {
    ui::TControl* control = form_.ActiveControl();
    // A null result means the control is not a grid, so the control copies on its own.
    if (control != nullptr && operations_.CopySelection(control) == nullptr) {
        control->EditCommand(ui::TEditCommand::Copy);
    }
}

void TGridWindowCommands::Undo() {
    ui::TStringGrid* grid = ActiveGrid();
    // The group's current entry is undone, which in a shared group can belong to another stack's
    // grid; the group is null once a shared group is gone.
    if (grid != nullptr && grid == UndoStack.Grid() && UndoStack.Group() != nullptr) {
        UndoStack.Group()->Undo();
    }
}

void TGridWindowCommands::RowCommand(
    ui::TStringGrid* (TOstrelAdvStringGrid::*operation)(ui::TControl*, TRowRect&)) {
    TRowRect rows;
    // Only a returned grid is recorded; null means the operation did not act on a grid.
    if (ui::TStringGrid* grid = (operations_.*operation)(form_.ActiveControl(), rows)) {
        RecordChange(*grid);
    }
}

void TGridWindowCommands::MouseOver(ui::TControl& sender, const ui::TInputEvent& event) {
    // The menu is switched only when MouseMove returns true.
    if (operations_.MouseMove(sender, event)) {
        ShowRowCommands(operations_.OverRowHeader());
    }
}

}  // namespace lithonote
