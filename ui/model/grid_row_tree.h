// The rows of a grid's cells in a persistent tree: copies share their unchanged rows, so that
// copying one copies a pointer, and a change copies only the few rows stored beside the changed
// one and the short path to them. The grid keeps its cells in one, and each undo state is a copy
// of it: the ten states an undo history keeps of a large grid cost little more than one.
// Shared storage is never changed in place: a tree copies what it is about to change unless it
// alone holds it. Single-threaded, as the grid is.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lithonote::ui {

// Windows colour numbers: 0x00BBGGRR.
using TColour = std::uint32_t;
inline constexpr TColour kNoCommentColour = 0x808080;  // grey

struct TGridCell {
    std::u16string Text;
    std::u16string Comment;  // empty when the cell has none
    TColour CommentColour = kNoCommentColour;

    bool operator==(const TGridCell&) const = default;
    // As a new cell: no text, no comment.
    bool Blank() const { return *this == TGridCell{}; }
};

using TGridRow = std::vector<TGridCell>;

namespace grid_row_tree_detail {
struct TNode;
}

class TGridRowTree {
  public:
    // No rows.
    TGridRowTree();
    // Copies share every row.
    TGridRowTree(const TGridRowTree&);
    TGridRowTree(TGridRowTree&&) noexcept;
    TGridRowTree& operator=(const TGridRowTree&);
    TGridRowTree& operator=(TGridRowTree&&) noexcept;
    ~TGridRowTree();

    std::size_t RowCount() const;
    // The cells in the first row; 0 without rows.
    std::size_t ColumnCount() const;

    // Rows and cells out of range raise std::out_of_range. The references last until this
    // tree is next changed.
    const TGridRow& Row(std::size_t row) const;
    const TGridCell& Cell(std::size_t column, std::size_t row) const;
    // Every row in order, with its index: cheaper than Row for each index.
    void ForEachRow(const std::function<void(std::size_t, const TGridRow&)>& visit) const;

    // Raises std::out_of_range for a cell that the row does not have.
    void SetCell(std::size_t column, std::size_t row, TGridCell cell);
    void SetRow(std::size_t row, TGridRow cells);
    void AppendRow(TGridRow row);
    // Inserts before row `at` (at the end when `at` is the row count); raises std::out_of_range
    // beyond that.
    void InsertRow(std::size_t at, TGridRow row);
    void InsertRows(std::size_t at, std::size_t count, const TGridRow& row);
    // Raises std::out_of_range, removing nothing, unless all the rows exist.
    void RemoveRow(std::size_t at);
    void RemoveRows(std::size_t at, std::size_t count);
    void Clear();

    // Whether both hold the very same storage: true for a copy that neither has changed since.
    bool SharesAll(const TGridRowTree& other) const { return root_ == other.root_; }
    // The same rows with the same cells.
    bool operator==(const TGridRowTree& other) const;

    // Calls `visit` with the index of every row whose first `columns` cells may differ between
    // the two trees, which hold as many rows (std::invalid_argument otherwise), in order. Rows that
    // both store in one shared subtree at the same place are passed over without reading them,
    // and so are rows whose first `columns` cells are blank in both: the cost is that of what
    // differs, not of the rows. A row is never passed over when those cells differ.
    void ForEachRowDifferingIn(const TGridRowTree& other, std::size_t columns,
                               const std::function<void(std::size_t)>& visit) const;

  private:
    friend class TGridRowTreeBuilder;
    explicit TGridRowTree(std::shared_ptr<grid_row_tree_detail::TNode> root);

    std::shared_ptr<grid_row_tree_detail::TNode> root_;  // null without rows
};

// Makes a tree from rows given in order, as when a whole grid is read or reshaped: faster than
// appending to a tree, and the tree comes out packed.
class TGridRowTreeBuilder {
  public:
    TGridRowTreeBuilder();
    TGridRowTreeBuilder(const TGridRowTreeBuilder&) = delete;
    TGridRowTreeBuilder& operator=(const TGridRowTreeBuilder&) = delete;
    ~TGridRowTreeBuilder();

    void AppendRow(TGridRow row);
    std::size_t RowCount() const { return rows_; }
    // The rows appended so far; the builder starts empty again.
    TGridRowTree Finish();

  private:
    std::vector<std::shared_ptr<grid_row_tree_detail::TNode>> leaves_;
    std::size_t rows_ = 0;
};

}  // namespace lithonote::ui
