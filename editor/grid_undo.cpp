/*
 * Records grid changes as before/after entries in a group and puts earlier states back into grids.
 * A stack keeps its grid's last recorded state; each Record adds an entry pairing that state with
 * the new one, and Undo hands the entry's Before back to the stack that made it. Group and stacks
 * hold raw pointers to each other, and each destructor unlinks its side so neither follows a
 * dangling pointer.
 */
#include "editor/grid_undo.h"

#include <algorithm>
#include <utility>

namespace lithonote {
namespace {

// The state's merged ranges in the order a row-by-row reading of its cells finds them.
std::vector<ui::TGridRect> InReadingOrder(std::vector<ui::TGridRect> ranges) {
    // Sorts by top row, then by left column within the same row.
    std::sort(ranges.begin(), ranges.end(), [](const ui::TGridRect& a, const ui::TGridRect& b) {
        return a.Top != b.Top ? a.Top < b.Top : a.Left < b.Left;
    });
    return ranges;
}

}  // namespace

TGridUndoGroup::~TGridUndoGroup() {
    for (TGridUndoStack* stack : stacks_) {
        // Record checks for a null group and returns false, and the stack's destructor skips
        // Leave, so stacks may outlive this group.
        stack->group_ = nullptr;
    }
}

bool TGridUndoGroup::Undo() {
    if (current_ < 0 || static_cast<std::size_t>(current_) >= entries_.size()) {
        return false;
    }
    const TGridUndoEntry& entry = entries_[static_cast<std::size_t>(current_)];
    // current_ does not move here, so older entries stay out of reach of Undo until the next Add
    // drops them.
    if (entry.Stack == nullptr) {
        return false;
    }
    // Restore also makes Before the stack's state_, so its next Record starts from the undone
    // state.
    entry.Stack->Restore(entry.Before);
    --current_;
    return true;
}

void TGridUndoGroup::Clear() {
    entries_.clear();
    current_ = -1;
}

void TGridUndoGroup::Add(TGridUndoEntry entry) {
    // Drops everything after current_; with 5 entries and current_ 2, indices 3 and 4 go, and with
    // current_ -1 all go.
    entries_.erase(entries_.begin() + current_ + 1, entries_.end());
    entries_.push_back(std::move(entry));
    // Keeps at most kLimit (10) entries; current_ is set after trimming, so it always indexes the
    // new last entry.
    while (entries_.size() > static_cast<std::size_t>(kLimit)) {
        entries_.pop_front();
    }
    current_ = static_cast<std::int32_t>(entries_.size()) - 1;
}

void TGridUndoGroup::Join(TGridUndoStack& stack) {
    stacks_.push_back(&stack);
}

void TGridUndoGroup::Leave(const TGridUndoStack& stack) {
    std::erase(stacks_, &stack);
    for (TGridUndoEntry& entry : entries_) {
        if (entry.Stack == &stack) {
            entry.Stack = nullptr;
        }
    }
}

// own_group_ is declared before group_, so it is constructed before group_ takes its address.
TGridUndoStack::TGridUndoStack() : own_group_(std::in_place), group_(&*own_group_) {
    group_->Join(*this);
}

TGridUndoStack::TGridUndoStack(TGridUndoGroup& group) : group_(&group) {
    group_->Join(*this);
}

TGridUndoStack::~TGridUndoStack() {
    if (group_ != nullptr) {
        group_->Leave(*this);
    }
}

void TGridUndoStack::AddGrid(ui::TStringGrid& grid) {
    if (group_ != nullptr) {
        // In a shared group this also drops the other stacks' entries.
        group_->Clear();
    }
    grid_ = &grid;
    state_ = grid.Cells();
}

bool TGridUndoStack::RecordChange() {
    return grid_ != nullptr && Record(grid_->Cells());
}

bool TGridUndoStack::RecordCellEdit(std::int32_t col, std::int32_t row,
                                    const std::u16string& text) {
    if (grid_ == nullptr) {
        return false;
    }
    const ui::TGridCells& now = grid_->Cells();
    const bool same_shape =
        state_.RowCount() == now.RowCount() && state_.ColCount() == now.ColCount();
    // Starting from state_ keeps every other cell as last recorded, not as the grid now shows it.
    ui::TGridCells after = same_shape && now.Contains(col, row) ? state_ : now;
    after.SetText(col, row, text);
    after.SetComment(col, row, now.Cell(col, row).Comment, now.CommentColour(col, row));
    return Record(std::move(after));
}

bool TGridUndoStack::Record(ui::TGridCells after) {
    if (group_ == nullptr) {
        return false;
    }
    // state_ is the Before of the entry, so entries chain: each After equals the next Before of
    // the same stack.
    group_->Add({this, state_, after});
    state_ = std::move(after);
    return true;
}

void TGridUndoStack::Restore(const ui::TGridCells& state) {
    state_ = state;
    // state_ is updated first, so the next Record starts from this state even when nothing reaches
    // the grid.
    if (grid_ == nullptr || state.RowCount() == 0) {
        return;
    }
    ui::TStringGrid& grid = *grid_;
    // The grid is resized first so that now has the state's shape and its rows can be read at
    // every index of cells.
    grid.SetRowCount(state.RowCount());
    grid.SetColCount(state.ColCount());
    const ui::TGridCells& now = grid.Cells();
    ui::TGridCells cells = state;
    const std::int32_t fixed_rows = std::clamp(grid.FixedRows, 0, cells.RowCount());
    const std::int32_t fixed_cols = std::clamp(grid.FixedCols, 0, cells.ColCount());
    // Fixed rows come from the grid as it is now, so header texts are never undone.
    for (std::int32_t row = 0; row < fixed_rows; ++row) {
        if (cells.Row(row) != now.Row(row)) {
            cells.SetRow(row, now.Row(row));
        }
    }
    state.ForEachRowDifferingIn(now, fixed_cols, [&](std::int32_t row) {
        const ui::TGridRow& kept = now.Row(row);
        const auto end = kept.begin() + fixed_cols;
        // A row is replaced only when its fixed cells differ, so unchanged rows stay shared with
        // the state.
        if (row >= fixed_rows && !std::equal(kept.begin(), end, cells.Row(row).begin())) {
            ui::TGridRow cells_of_row = cells.Row(row);
            std::copy(kept.begin(), end, cells_of_row.begin());
            cells.SetRow(row, std::move(cells_of_row));
        }
    });
    // All merges are removed so that only the state's ranges are merged again below.
    cells.SplitAll();
    for (const ui::TGridRect& range : InReadingOrder(state.Merges())) {
        // Starting at the fixed row and column counts leaves fixed cells untouched.
        for (std::int32_t row = std::max(range.Top, fixed_rows); row <= range.Bottom; ++row) {
            for (std::int32_t col = std::max(range.Left, fixed_cols); col <= range.Right; ++col) {
                if (col != range.Left || row != range.Top) {
                    cells.SetText(col, row, {});
                    cells.SetComment(col, row, now.Cell(col, row).Comment,
                                     now.Cell(col, row).CommentColour);
                }
            }
        }
        // A range reaching into fixed rows or columns is not merged, yet its covered cells were
        // still blanked: with fixed_cols 1 and a range over columns 0 to 2, columns 1 and 2 lose
        // their texts in every row of the range.
        if (range.Top >= fixed_rows && range.Left >= fixed_cols) {
            cells.Merge(range.Left, range.Top, range.Right - range.Left + 1,
                        range.Bottom - range.Top + 1);
        }
    }
    grid.SetCells(std::move(cells));
}

}  // namespace lithonote
