#include "editor/grid_undo.h"

#include <algorithm>

namespace lithonote {
namespace {

ui::TStringGrid& GridOf(TUndoKey key) {
    return *static_cast<ui::TStringGrid*>(key);
}

TGridSnapshotCell CellOf(const ui::TStringGrid& grid, std::int32_t col, std::int32_t row) {
    const ui::TMergeInfo merge = grid.MergeInfo(col, row);
    TGridSnapshotCell cell{grid.Cell(col, row),
                           grid.Comment(col, row),
                           grid.CommentColour(col, row),
                           static_cast<std::int32_t>(merge.Kind),
                           0,
                           0};
    if (merge.Kind == ui::TMergeKind::First) {
        cell.MergeWidth = merge.Width;
        cell.MergeHeight = merge.Height;
    }
    return cell;
}

TGridSnapshotRow RowOf(const ui::TStringGrid& grid, std::size_t row) {
    TGridSnapshotRow cells;
    cells.reserve(static_cast<std::size_t>(grid.ColCount()));
    for (std::int32_t col = 0; col < grid.ColCount(); ++col) {
        cells.push_back(CellOf(grid, col, static_cast<std::int32_t>(row)));
    }
    return cells;
}

bool RowMatches(const ui::TStringGrid& grid, std::size_t row, const TGridSnapshotRow& cells) {
    if (cells.size() != static_cast<std::size_t>(grid.ColCount())) {
        return false;
    }
    const auto r = static_cast<std::int32_t>(row);
    for (std::int32_t col = 0; col < grid.ColCount(); ++col) {
        const TGridSnapshotCell& cell = cells[static_cast<std::size_t>(col)];
        if (cell.Text != grid.Cell(col, r) || cell.Comment != grid.Comment(col, r) ||
            cell.CommentColour != grid.CommentColour(col, r)) {
            return false;
        }
    }
    // Merges are rare: compared only where the texts agree.
    for (std::int32_t col = 0; col < grid.ColCount(); ++col) {
        const TGridSnapshotCell& cell = cells[static_cast<std::size_t>(col)];
        const ui::TMergeInfo merge = grid.MergeInfo(col, r);
        const bool first = merge.Kind == ui::TMergeKind::First;
        if (cell.MergeKind != static_cast<std::int32_t>(merge.Kind) ||
            cell.MergeWidth != (first ? merge.Width : 0) ||
            cell.MergeHeight != (first ? merge.Height : 0)) {
            return false;
        }
    }
    return true;
}

}  // namespace

TUndoState TOstrelAdvStringGridUndoManager::CloneState(const TDwBasicUndoRedoObject& state) {
    const auto& snapshot = static_cast<const TOstrelAdvStringGridUndoObject&>(state);
    return TUndoState(new TOstrelAdvStringGridUndoObject(snapshot));
}

bool TOstrelAdvStringGridUndoManager::CaptureState(TUndoKey key, TDwBasicUndoRedoObject& state) {
    const ui::TStringGrid& grid = GridOf(key);
    TGridSnapshot& snapshot = static_cast<TOstrelAdvStringGridUndoObject&>(state).Snapshot;
    const auto rows = static_cast<std::size_t>(grid.RowCount());
    const auto cols = static_cast<std::size_t>(grid.ColCount());
    if (snapshot.RowCount() == 0 || snapshot.ColumnCount() != cols) {
        TGridSnapshotBuilder builder;
        for (std::size_t row = 0; row < rows; ++row) {
            builder.AppendRow(RowOf(grid, row));
        }
        snapshot = builder.Finish();
        return true;
    }
    // A clone of the last state: only the rows between the unchanged first and last ones are
    // read anew, so that the states share the rest.
    const std::size_t old_rows = snapshot.RowCount();
    const std::size_t common = std::min(rows, old_rows);
    std::size_t prefix = 0;
    while (prefix < common && RowMatches(grid, prefix, snapshot.Row(prefix))) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < common - prefix &&
           RowMatches(grid, rows - 1 - suffix, snapshot.Row(old_rows - 1 - suffix))) {
        ++suffix;
    }
    snapshot.RemoveRows(prefix, old_rows - prefix - suffix);
    for (std::size_t row = prefix; row < rows - suffix; ++row) {
        snapshot.InsertRow(row, RowOf(grid, row));
    }
    return true;
}

void TOstrelAdvStringGridUndoManager::ApplyState(TUndoKey key,
                                                 const TDwBasicUndoRedoObject& state) {
    ui::TStringGrid& grid = GridOf(key);
    const TGridSnapshot& snapshot =
        static_cast<const TOstrelAdvStringGridUndoObject&>(state).Snapshot;
    if (snapshot.RowCount() == 0) {
        return;
    }
    grid.SetRowCount(static_cast<std::int32_t>(snapshot.RowCount()));
    grid.SetColCount(static_cast<std::int32_t>(snapshot.ColumnCount()));
    // Ranges merged after the snapshot would outlive it otherwise.
    grid.SplitAllCells();
    // Every non-fixed cell ends as the state has it (covered cells of a merged range empty);
    // cells that already hold that are left alone, so that undo on a large grid writes little.
    snapshot.ForEachRow([&grid](std::size_t index, const TGridSnapshotRow& cells) {
        const auto row = static_cast<std::int32_t>(index);
        if (row < grid.FixedRows) {
            return;
        }
        for (std::int32_t col = grid.FixedCols; col < static_cast<std::int32_t>(cells.size());
             ++col) {
            const TGridSnapshotCell& cell = cells[static_cast<std::size_t>(col)];
            const bool covered = cell.MergeKind == kMergeCovered;
            if (covered ? !grid.Cell(col, row).empty() : grid.Cell(col, row) != cell.Text) {
                grid.SetCell(col, row, covered ? std::u16string() : cell.Text);
            }
            if (covered) {
                continue;
            }
            if (cell.MergeKind == kMergeFirst) {
                grid.MergeCells(col, row, cell.MergeWidth, cell.MergeHeight);
            }
            if (grid.Comment(col, row) != cell.Comment ||
                grid.CommentColour(col, row) != cell.CommentColour) {
                if (cell.Comment.empty()) {
                    grid.RemoveComment(col, row);
                } else {
                    grid.SetComment(col, row, cell.Comment, cell.CommentColour);
                }
            }
        }
    });
}

void TOstrelAdvStringGridUndoManager::AddGrid(ui::TStringGrid& grid) {
    RegisterKey(&grid, std::make_shared<TOstrelAdvStringGridUndoObject>(*this, grid));
}

bool TOstrelAdvStringGridUndoManager::RecordCellEdit(ui::TStringGrid& grid, std::int32_t col,
                                                     std::int32_t row, const std::u16string& text) {
    return RecordChangeBy(&grid, [&](TDwBasicUndoRedoObject& state) {
        auto& snapshot = static_cast<TOstrelAdvStringGridUndoObject&>(state).Snapshot;
        const bool same_shape = snapshot.RowCount() == static_cast<std::size_t>(grid.RowCount()) &&
                                snapshot.ColumnCount() == static_cast<std::size_t>(grid.ColCount());
        const bool inside = col >= 0 && row >= 0 && col < grid.ColCount() && row < grid.RowCount();
        if (!same_shape || !inside) {
            CaptureState(&grid, state);
            if (inside) {
                TGridSnapshotCell cell = CellOf(grid, col, row);
                cell.Text = text;
                snapshot.SetCell(static_cast<std::size_t>(col), static_cast<std::size_t>(row),
                                 std::move(cell));
            }
            return;
        }
        TGridSnapshotCell cell =
            snapshot.Cell(static_cast<std::size_t>(col), static_cast<std::size_t>(row));
        cell.Text = text;
        cell.Comment = grid.Comment(col, row);
        cell.CommentColour = grid.CommentColour(col, row);
        snapshot.SetCell(static_cast<std::size_t>(col), static_cast<std::size_t>(row),
                         std::move(cell));
    });
}

bool TOstrelAdvStringGridUndoManager::RecordRowsInserted(ui::TStringGrid& grid,
                                                         const TRowRect& /*rows*/) {
    return RecordChange(&grid);
}

bool TOstrelAdvStringGridUndoManager::RecordRowsDeleted(ui::TStringGrid& grid,
                                                        const TRowRect& /*rows*/) {
    return RecordChange(&grid);
}

void TOstrelAdvStringGridUndoSet::AddGrid(ui::TStringGrid& grid) {
    if (!manager_) {
        manager_ = std::make_unique<TOstrelAdvStringGridUndoManager>(&History());
    }
    History().Clear();
    manager_->AddGrid(grid);
    grid.Tag = reinterpret_cast<std::intptr_t>(this);
}

TOstrelAdvStringGridUndoSet* UndoSetOfGrid(const ui::TStringGrid& grid) {
    return reinterpret_cast<TOstrelAdvStringGridUndoSet*>(grid.Tag);
}

}  // namespace lithonote
