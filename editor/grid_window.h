// What the editor's two windows do alike with their editing grid: its options, fonts and colours,
// its events going to the grid operations object, the five edit commands and the four row
// commands acting on the window's active control and recording their changes in the window's undo
// stack, the edit menu, and the grid's context menu showing the row commands while the mouse is
// over the row header and the cell commands elsewhere. Each window keeps one object and keeps its
// own columns, cell check, editors and colours.
#pragma once
#include <cstdint>
#include <string>

#include "editor/grid_operations.h"
#include "editor/grid_undo.h"
#include "ui/model/form.h"

namespace lithonote {

inline constexpr char16_t kEditCommandCategory[] = u"編集";

// Where "行削除" stands among the row commands of a grid's context menu.
enum class TDeleteRowPlace { BeforeInsertPasted, Last };

class TGridWindowCommands {
  public:
    // Makes the commands and adds them to the form's actions, where their shortcuts work from
    // any control of the form.
    explicit TGridWindowCommands(ui::TForm& form);
    TGridWindowCommands(const TGridWindowCommands&) = delete;
    TGridWindowCommands& operator=(const TGridWindowCommands&) = delete;

    // Gives the grid the options, fonts and colours the editor's grids share, fills its context
    // menu (cut, copy, paste, delete, the row commands, a separator and undo; the row commands
    // hidden), forwards its events to the grid operations and registers it with UndoStack. Call it
    // once the grid has its columns and header texts: they are part of the state undo returns to.
    void Attach(ui::TStringGrid& grid, ui::TPopupMenu& popup, TDeleteRowPlace delete_row);
    // Adds the "編集(&E)" menu: cut, copy, paste, delete, a separator and undo.
    void AddEditMenu(ui::TMainMenu& menu);
    // After the window filled the grid: it becomes the state undo returns to, with an empty
    // history.
    void Baseline(ui::TStringGrid& grid);
    // Records a change made to the grid outside its in-place editor as one undo step.
    void RecordChange(ui::TStringGrid& grid);
    // Records an accepted cell edit, from the window's cell check, before the grid stores it.
    void RecordCellEdit(ui::TStringGrid& grid, ui::TGridCoord cell, const std::u16string& text);
    // Row commands shown and the cut, copy, paste and undo commands hidden in the context menu,
    // or the reverse; delete and separators always stay.
    void ShowRowCommands(bool rows);

    // Enter goes to the next column and wraps to the next row.
    const TOstrelAdvStringGrid& Operations() const { return operations_; }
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

    TOstrelAdvStringGrid operations_;
    ui::TForm& form_;
    ui::TPopupMenu* popup_ = nullptr;
};

}  // namespace lithonote
