// Undo for the editor's grids. Each window's grid has an undo stack whose states are copies of
// the grid's cells, which share the rows that did not change; the stack records its changes in
// a group, the history that undo takes them back from: a group of its own, or one that several
// stacks share.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui/model/grid_cells.h"
#include "ui/model/string_grid.h"

namespace lithonote {

class TGridUndoStack;

// One recorded change: the grid's cells before and after it.
struct TGridUndoEntry {
    TGridUndoStack* Stack;  // whose grid changed; null once that stack is gone
    ui::TGridCells Before;
    ui::TGridCells After;
};

// The last changes of the grids of one or more stacks, oldest first.
class TGridUndoGroup {
  public:
    static constexpr std::int32_t kLimit = 10;

    TGridUndoGroup() = default;
    TGridUndoGroup(const TGridUndoGroup&) = delete;
    TGridUndoGroup& operator=(const TGridUndoGroup&) = delete;
    // Its stacks record nothing from then on.
    ~TGridUndoGroup();

    // Puts the cells from before the current entry back into its grid and steps back one entry.
    // False, and nothing changes, with nothing to undo or when the entry's stack is gone.
    // Undone entries stay until the next recorded change drops them.
    bool Undo();
    // Forgets every entry.
    void Clear();

    const std::deque<TGridUndoEntry>& Entries() const { return entries_; }
    // The entry an undo would take back; -1 when there is none.
    std::int32_t CurrentIndex() const { return current_; }
    std::int32_t Limit() const { return kLimit; }

  private:
    friend class TGridUndoStack;
    // Drops the undone entries, appends the entry, drops the oldest beyond the limit and makes
    // the new entry current.
    void Add(TGridUndoEntry entry);
    void Join(TGridUndoStack& stack);
    // The stack's entries stay, without a stack to undo them in.
    void Leave(const TGridUndoStack& stack);

    std::deque<TGridUndoEntry> entries_;
    std::int32_t current_ = -1;
    std::vector<TGridUndoStack*> stacks_;
};

// The undo of one grid: the state it returns to, and the group it records in.
class TGridUndoStack {
  public:
    // Records in a group of its own.
    TGridUndoStack();
    // Records in `group`, beside the group's other stacks.
    explicit TGridUndoStack(TGridUndoGroup& group);
    TGridUndoStack(const TGridUndoStack&) = delete;
    TGridUndoStack& operator=(const TGridUndoStack&) = delete;
    ~TGridUndoStack();

    // Tracks the grid (again): the group's history is cleared and the grid as it is now becomes
    // the state undo returns to.
    void AddGrid(ui::TStringGrid& grid);
    // Records that the grid changed since the last state: the grid as it is now is the new one.
    // False without a grid or a group.
    bool RecordChange();
    // Records an accepted cell edit before the grid stores the text: the last state with only
    // that cell changed (its text, and its comment as the grid has it). A cell the last state
    // does not have (rows the grid appended by itself) reads the whole grid instead.
    bool RecordCellEdit(std::int32_t col, std::int32_t row, const std::u16string& text);

    ui::TStringGrid* Grid() const { return grid_; }
    // Null once a shared group is gone.
    TGridUndoGroup* Group() const { return group_; }
    bool SharesGroup() const { return !own_group_.has_value(); }

  private:
    friend class TGridUndoGroup;
    bool Record(ui::TGridCells after);
    // Puts the state into the grid: its fixed rows and columns are not written back, cells that
    // a merged range covers lose their texts and keep their comments.
    void Restore(const ui::TGridCells& state);

    std::optional<TGridUndoGroup> own_group_;
    TGridUndoGroup* group_;
    ui::TStringGrid* grid_ = nullptr;
    ui::TGridCells state_{1, 0};
};

}  // namespace lithonote
