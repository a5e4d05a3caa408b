// What a string grid holds: its texts, comments and merged ranges, as a value. Copies share
// their rows (a persistent row tree), so that a copy is cheap and keeping one as an undo state
// costs only what later changes copy: a cell edit, a row insertion or a row removal copies the
// path to the rows it changes, never the rest.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/model/grid_row_tree.h"

namespace lithonote::ui {

// Inclusive on every side.
struct TGridRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    friend bool operator==(const TGridRect&, const TGridRect&) = default;
    bool Contains(std::int32_t col, std::int32_t row) const {
        return col >= Left && col <= Right && row >= Top && row <= Bottom;
    }
};

// 0 not merged, 1 the first cell of a merged range, 2 a cell the range covers.
enum class TMergeKind : std::int32_t { None = 0, First = 1, Covered = 2 };

struct TMergeInfo {
    TMergeKind Kind = TMergeKind::None;
    std::int32_t Width = 1;
    std::int32_t Height = 1;
};

class TGridCells {
  public:
    // The columns (at least one) and rows, every cell blank.
    TGridCells(std::int32_t col_count, std::int32_t row_count);

    std::int32_t ColCount() const { return col_count_; }
    std::int32_t RowCount() const { return static_cast<std::int32_t>(rows_.RowCount()); }
    bool Contains(std::int32_t col, std::int32_t row) const {
        return col >= 0 && row >= 0 && col < col_count_ && row < RowCount();
    }
    // Rows keep their first cells; new cells are blank.
    void SetColCount(std::int32_t count);
    // Rows added at the end are blank; rows removed from the end take their cells and the
    // ranges merged over them along.
    void SetRowCount(std::int32_t count);

    // Reading outside the cells gives a blank cell; writing there does nothing.
    const TGridCell& Cell(std::int32_t col, std::int32_t row) const;
    void SetText(std::int32_t col, std::int32_t row, std::u16string text);
    // The comment's colour is grey while the cell has no comment.
    TColour CommentColour(std::int32_t col, std::int32_t row) const;
    void SetComment(std::int32_t col, std::int32_t row, std::u16string text, TColour colour);
    // Whole rows; a row given with other than ColCount cells is cut or filled with blank ones.
    const TGridRow& Row(std::int32_t row) const;
    void SetRow(std::int32_t row, TGridRow cells);

    // Blank rows before row `at`; ranges merged below move down with their rows.
    void InsertRows(std::int32_t at, std::int32_t count);
    // Ranges merged over the removed rows go with them; those below move up.
    void RemoveRows(std::int32_t at, std::int32_t count);

    // A new range replaces those it overlaps; false, and nothing changes, for a range of one
    // cell or one reaching outside the cells.
    bool Merge(std::int32_t col, std::int32_t row, std::int32_t width, std::int32_t height);
    void SplitAll() { merges_.clear(); }
    TMergeInfo MergeInfo(std::int32_t col, std::int32_t row) const;
    const std::vector<TGridRect>& Merges() const { return merges_; }

    // Calls `visit` with every row whose first `columns` cells may differ from those of the
    // same row of `other`, which has as many rows: a walk over what the two do not share.
    void ForEachRowDifferingIn(const TGridCells& other, std::int32_t columns,
                               const std::function<void(std::int32_t)>& visit) const;

    // The same cells and merged ranges.
    bool operator==(const TGridCells& other) const;

  private:
    TGridRow BlankRow() const { return TGridRow(static_cast<std::size_t>(col_count_)); }

    std::int32_t col_count_;
    TGridRowTree rows_;
    std::vector<TGridRect> merges_;
};

}  // namespace lithonote::ui
