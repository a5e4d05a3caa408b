// The contents of a grid kept for undo: rows of cells, fixed rows and columns included. Snapshots
// share their unchanged rows: copying one copies a pointer, and a change copies only the few rows
// stored beside the changed one and the short path to them, so that the ten snapshots an undo
// history keeps of a large grid cost little more than one.
// Shared storage is never changed in place: a snapshot copies what it is about to change unless
// it alone holds it. Single-threaded, as the undo history is.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lithonote {

inline constexpr std::uint32_t kNoCommentColour = 0x808080;  // grey

inline constexpr std::int32_t kMergeNone = 0;
inline constexpr std::int32_t kMergeFirst = 1;    // the first cell of a merged range
inline constexpr std::int32_t kMergeCovered = 2;  // a cell that a merged range covers

struct TGridSnapshotCell {
    std::u16string Text;
    std::u16string Comment;  // empty when the cell has none
    std::uint32_t CommentColour = kNoCommentColour;
    std::int32_t MergeKind = kMergeNone;
    // Columns and rows of the range, for the first cell of a merged range.
    std::int32_t MergeWidth = 0;
    std::int32_t MergeHeight = 0;

    bool operator==(const TGridSnapshotCell&) const = default;
};

using TGridSnapshotRow = std::vector<TGridSnapshotCell>;

namespace grid_snapshot_detail {
struct TNode;
}

class TGridSnapshot {
  public:
    // No rows.
    TGridSnapshot();
    // Copies share every row.
    TGridSnapshot(const TGridSnapshot&);
    TGridSnapshot(TGridSnapshot&&) noexcept;
    TGridSnapshot& operator=(const TGridSnapshot&);
    TGridSnapshot& operator=(TGridSnapshot&&) noexcept;
    ~TGridSnapshot();

    std::size_t RowCount() const;
    // The cells in the first row; 0 without rows.
    std::size_t ColumnCount() const;

    // Rows and cells out of range raise std::out_of_range. The references last until this
    // snapshot is next changed.
    const TGridSnapshotRow& Row(std::size_t row) const;
    const TGridSnapshotCell& Cell(std::size_t column, std::size_t row) const;
    // Every row in order, with its index: cheaper than Row for each index.
    void ForEachRow(const std::function<void(std::size_t, const TGridSnapshotRow&)>& visit) const;

    // Raises std::out_of_range for a cell that the row does not have.
    void SetCell(std::size_t column, std::size_t row, TGridSnapshotCell cell);
    void AppendRow(TGridSnapshotRow row);
    // Inserts before row `at` (at the end when `at` is the row count); raises std::out_of_range
    // beyond that.
    void InsertRow(std::size_t at, TGridSnapshotRow row);
    void InsertRows(std::size_t at, std::size_t count, const TGridSnapshotRow& row);
    // Raises std::out_of_range, removing nothing, unless all the rows exist.
    void RemoveRow(std::size_t at);
    void RemoveRows(std::size_t at, std::size_t count);
    void Clear();

    // The same rows with the same cells.
    bool operator==(const TGridSnapshot& other) const;

  private:
    friend class TGridSnapshotBuilder;
    explicit TGridSnapshot(std::shared_ptr<grid_snapshot_detail::TNode> root);

    std::shared_ptr<grid_snapshot_detail::TNode> root_;  // null without rows
};

// Makes a snapshot from rows given in order, as a capture of a whole grid reads them: faster
// than appending to a snapshot, and the snapshot comes out packed.
class TGridSnapshotBuilder {
  public:
    TGridSnapshotBuilder();
    TGridSnapshotBuilder(const TGridSnapshotBuilder&) = delete;
    TGridSnapshotBuilder& operator=(const TGridSnapshotBuilder&) = delete;
    ~TGridSnapshotBuilder();

    void AppendRow(TGridSnapshotRow row);
    std::size_t RowCount() const { return rows_; }
    // The rows appended so far; the builder starts empty again.
    TGridSnapshot Finish();

  private:
    std::vector<std::shared_ptr<grid_snapshot_detail::TNode>> leaves_;
    std::size_t rows_ = 0;
};

}  // namespace lithonote
