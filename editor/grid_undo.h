// Undo for the editor's grids: whole-grid snapshots (sharing unchanged rows), a manager that
// makes and applies them, and the undo set of a window that the grid finds through its Tag.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "editor/grid_operations.h"
#include "editor/grid_snapshot.h"
#include "ui/model/string_grid.h"
#include "util/undo/undo_redo.h"

namespace lithonote {

// One snapshot of a grid: every row, fixed ones included, with text, comment, comment colour
// and merge information of every cell.
class TOstrelAdvStringGridUndoObject : public TDwBasicUndoRedoObject {
  public:
    TOstrelAdvStringGridUndoObject(TDwBasicUndoRedoObjectManager& manager, ui::TStringGrid& grid)
        : TDwBasicUndoRedoObject(manager, &grid) {}

    TGridSnapshot Snapshot;

  protected:
    friend class TOstrelAdvStringGridUndoManager;
    TOstrelAdvStringGridUndoObject(const TOstrelAdvStringGridUndoObject&) = default;
};

class TBasicAdvStringGridUndoManager : public TDwBasicUndoRedoObjectManager {
  public:
    using TDwBasicUndoRedoObjectManager::TDwBasicUndoRedoObjectManager;
};

class TOstrelAdvStringGridUndoManager : public TBasicAdvStringGridUndoManager {
  public:
    using TBasicAdvStringGridUndoManager::TBasicAdvStringGridUndoManager;

    TUndoState CloneState(const TDwBasicUndoRedoObject& state) override;
    bool CaptureState(TUndoKey key, TDwBasicUndoRedoObject& state) override;
    void ApplyState(TUndoKey key, const TDwBasicUndoRedoObject& state) override;
    ~TOstrelAdvStringGridUndoManager() override = default;
    // Tracks the grid with a snapshot of it as it is now.
    virtual void AddGrid(ui::TStringGrid& grid);
    // Records an accepted cell edit before the grid stores the text: the last snapshot with that
    // one cell changed. A cell the last snapshot does not have (rows the grid appended by itself)
    // reads the whole grid instead.
    virtual bool RecordCellEdit(ui::TStringGrid& grid, std::int32_t col, std::int32_t row,
                                const std::u16string& text);
    virtual bool RecordRowsInserted(ui::TStringGrid& grid, const TRowRect& rows);
    virtual bool RecordRowsDeleted(ui::TStringGrid& grid, const TRowRect& rows);
};

class TBasicAdvStringGridUndoSet : public TBasicUndoSet {
  public:
    virtual void AddGrid(ui::TStringGrid& grid) = 0;
    // The set's manager; null until a grid was added.
    TOstrelAdvStringGridUndoManager* Manager() const { return manager_.get(); }

  protected:
    using TBasicUndoSet::TBasicUndoSet;
    std::unique_ptr<TOstrelAdvStringGridUndoManager> manager_;
};

class TOstrelAdvStringGridUndoSet : public TBasicAdvStringGridUndoSet {
  public:
    // With a history, the set shares it (several sets may) and does not own it; without one it
    // has its own.
    explicit TOstrelAdvStringGridUndoSet(TUndoHistory* shared = nullptr)
        : TBasicAdvStringGridUndoSet(shared), SharedHistory(shared != nullptr) {}
    // Registers the grid (again): the history is cleared, the grid as it is now becomes the
    // state undo returns to, and the grid's Tag leads to this set.
    void AddGrid(ui::TStringGrid& grid) override;

    const bool SharedHistory;
};

// The undo set a grid was added to, through its Tag; null for a grid of none.
TOstrelAdvStringGridUndoSet* UndoSetOfGrid(const ui::TStringGrid& grid);

}  // namespace lithonote
