// What the editor's two windows do alike with their editing grid: its events go to the grid
// operations object, the five edit commands and the four row commands act on the window's active
// control and record their changes in the window's undo stack, and the grid's context menu shows
// the row commands while the mouse is over the row header and the cell commands elsewhere.
// Each window keeps one object, builds its menus from its actions and keeps its own cell check,
// editors and colours.
#pragma once
#include <cstdint>
#include <string>

#include "editor/grid_operations.h"
#include "editor/grid_undo.h"
#include "ui/model/form.h"

namespace lithonote {

inline constexpr char16_t kEditCommandCategory[] = u"編集";

class TGridWindowCommands {
  public:
    // Makes the commands and adds them to the form's actions, where their shortcuts work from
    // any control of the form.
    explicit TGridWindowCommands(ui::TForm& form);
    TGridWindowCommands(const TGridWindowCommands&) = delete;
    TGridWindowCommands& operator=(const TGridWindowCommands&) = delete;

    // Forwards the grid's events to Operations, gives the grid its context menu (built already:
    // its row commands are hidden here) and registers the grid with UndoStack.
    void Attach(ui::TStringGrid& grid, ui::TPopupMenu& popup);
    // After the window filled the grid: it becomes the state undo returns to, with an empty
    // history.
    void Baseline(ui::TStringGrid& grid);
    // Records a change made to the grid outside its in-place editor as one undo step.
    void RecordChange(ui::TStringGrid& grid);
    // Records an accepted cell edit, from the window's cell check, before the grid stores it.
    void RecordCellEdit(ui::TStringGrid& grid, std::int32_t col, std::int32_t row,
                        const std::u16string& text);
    // Row commands shown and the cut, copy, paste and undo commands hidden in the context menu,
    // or the reverse; delete and separators always stay.
    void ShowRowCommands(bool rows);

    // Enter goes to the next column and wraps to the next row.
    TOstrelAdvStringGrid Operations;
    // With a history of the window's own.
    TGridUndoStack UndoStack;

    ui::TAction EditorCut;
    ui::TAction EditorCopy;
    ui::TAction EditorPaste;
    ui::TAction EditorDelete;
    ui::TAction EditorUndo;
    ui::TAction EditorInsertRow;
    ui::TAction EditorCopyRow;
    ui::TAction EditorInsertPasteRow;
    ui::TAction EditorDeleteRow;

  private:
    // The grid (or the grid whose editor) is the active control, or null.
    ui::TStringGrid* ActiveGrid() const;
    // Cut, paste and delete: the grid operation, or the control's own for other controls; a
    // grid changed outside its in-place editor is recorded.
    void EditActiveControl(ui::TStringGrid* (TOstrelAdvStringGrid::*on_grid)(ui::TControl*),
                           ui::TEditCommand command);
    void Copy();
    void Undo();
    // A row operation; the change, when there is one, recorded.
    void RowCommand(ui::TStringGrid* (TOstrelAdvStringGrid::*operation)(ui::TControl*, TRowRect&));
    // The mouse is over the cell of the event: the operations object follows it, and the context
    // menu switches.
    void MouseOver(ui::TControl& sender, const ui::TInputEvent& event);

    ui::TForm& form_;
    ui::TPopupMenu* popup_ = nullptr;
};

}  // namespace lithonote
