#include "editor/grid_snapshot.h"

#include <iterator>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace lithonote {
namespace grid_snapshot_detail {

// A balanced tree of rows, all leaves at one depth. A leaf holds rows; an inner node holds its
// children and the number of rows under each, so that a row is found by counting down.
struct TNode {
    bool Leaf = true;
    std::size_t Size = 0;  // rows under this node
    std::vector<TGridSnapshotRow> Rows;
    std::vector<std::shared_ptr<TNode>> Children;
    std::vector<std::size_t> Counts;
};

}  // namespace grid_snapshot_detail

namespace {

using grid_snapshot_detail::TNode;
using TNodePtr = std::shared_ptr<TNode>;

// Leaves of 32 rows keep the copy behind a one-cell change small (a few kilobytes of short
// texts) while a tree of 100,000 rows stays three levels deep.
constexpr std::size_t kMaxRows = 32;
constexpr std::size_t kMaxChildren = 32;
constexpr std::size_t kMinRows = kMaxRows / 4;
constexpr std::size_t kMinChildren = kMaxChildren / 4;

std::ptrdiff_t Offset(std::size_t index) {
    return static_cast<std::ptrdiff_t>(index);
}

std::size_t Width(const TNode& node) {
    return node.Leaf ? node.Rows.size() : node.Children.size();
}

bool Overfull(const TNode& node) {
    return Width(node) > (node.Leaf ? kMaxRows : kMaxChildren);
}

bool Underfull(const TNode& node) {
    return Width(node) < (node.Leaf ? kMinRows : kMinChildren);
}

void Recount(TNode& node) {
    node.Size = node.Leaf ? node.Rows.size()
                          : std::accumulate(node.Counts.begin(), node.Counts.end(), std::size_t{0});
}

TNodePtr Inner(std::vector<TNodePtr> children) {
    auto node = std::make_shared<TNode>();
    node->Leaf = false;
    node->Counts.reserve(children.size());
    for (const TNodePtr& child : children) {
        node->Counts.push_back(child->Size);
    }
    node->Children = std::move(children);
    Recount(*node);
    return node;
}

// The node itself, copied first unless this pointer alone holds it. Called from the root down,
// so a node held once under a parent held once is this snapshot's alone.
TNode& Own(TNodePtr& node) {
    if (node.use_count() != 1) {
        node = std::make_shared<TNode>(*node);
    }
    return *node;
}

// The child under which row `index` of the node lies; `index` becomes the row's index in it.
// An index equal to the node's size goes to the end of the last child.
std::size_t ChildOf(const TNode& node, std::size_t& index) {
    std::size_t child = 0;
    while (child + 1 < node.Counts.size() && index >= node.Counts[child]) {
        index -= node.Counts[child];
        ++child;
    }
    return child;
}

// Moves the upper half of an exclusive node into a new right sibling.
TNodePtr SplitOff(TNode& node) {
    auto right = std::make_shared<TNode>();
    right->Leaf = node.Leaf;
    const auto keep = Offset(Width(node) / 2);
    if (node.Leaf) {
        right->Rows.assign(std::make_move_iterator(node.Rows.begin() + keep),
                           std::make_move_iterator(node.Rows.end()));
        node.Rows.erase(node.Rows.begin() + keep, node.Rows.end());
    } else {
        right->Children.assign(node.Children.begin() + keep, node.Children.end());
        right->Counts.assign(node.Counts.begin() + keep, node.Counts.end());
        node.Children.erase(node.Children.begin() + keep, node.Children.end());
        node.Counts.erase(node.Counts.begin() + keep, node.Counts.end());
    }
    Recount(node);
    Recount(*right);
    return right;
}

// Inserts into an exclusive node; returns the new right sibling when the node had to split.
TNodePtr Insert(TNode& node, std::size_t index, TGridSnapshotRow&& row) {
    if (node.Leaf) {
        node.Rows.insert(node.Rows.begin() + Offset(index), std::move(row));
    } else {
        const std::size_t at = ChildOf(node, index);
        TNode& child = Own(node.Children[at]);
        TNodePtr split = Insert(child, index, std::move(row));
        node.Counts[at] = child.Size;
        if (split) {
            node.Counts.insert(node.Counts.begin() + Offset(at + 1), split->Size);
            node.Children.insert(node.Children.begin() + Offset(at + 1), std::move(split));
        }
    }
    ++node.Size;
    return Overfull(node) ? SplitOff(node) : nullptr;
}

// Joins the children at `left` and `left + 1` of an exclusive node, and splits them evenly again
// when together they are too many.
void Join(TNode& node, std::size_t left) {
    TNode& first = Own(node.Children[left]);
    TNodePtr& second = node.Children[left + 1];
    const bool alone = second.use_count() == 1;  // then its contents may be moved
    if (first.Leaf) {
        if (alone) {
            first.Rows.insert(first.Rows.end(), std::make_move_iterator(second->Rows.begin()),
                              std::make_move_iterator(second->Rows.end()));
        } else {
            first.Rows.insert(first.Rows.end(), second->Rows.begin(), second->Rows.end());
        }
    } else {
        first.Children.insert(first.Children.end(), second->Children.begin(),
                              second->Children.end());
        first.Counts.insert(first.Counts.end(), second->Counts.begin(), second->Counts.end());
    }
    Recount(first);
    if (Overfull(first)) {
        second = SplitOff(first);
        node.Counts[left + 1] = second->Size;
    } else {
        node.Children.erase(node.Children.begin() + Offset(left + 1));
        node.Counts.erase(node.Counts.begin() + Offset(left + 1));
    }
    node.Counts[left] = first.Size;
}

void Remove(TNode& node, std::size_t index) {
    if (node.Leaf) {
        node.Rows.erase(node.Rows.begin() + Offset(index));
    } else {
        const std::size_t at = ChildOf(node, index);
        TNode& child = Own(node.Children[at]);
        Remove(child, index);
        node.Counts[at] = child.Size;
        if (Underfull(child) && node.Children.size() > 1) {
            Join(node, at > 0 ? at - 1 : at);
        }
    }
    --node.Size;
}

void Visit(const TNode& node, std::size_t& index,
           const std::function<void(std::size_t, const TGridSnapshotRow&)>& visit) {
    if (node.Leaf) {
        for (const TGridSnapshotRow& row : node.Rows) {
            visit(index++, row);
        }
    } else {
        for (const TNodePtr& child : node.Children) {
            Visit(*child, index, visit);
        }
    }
}

[[noreturn]] void OutOfRange(const char* what) {
    throw std::out_of_range(what);
}

}  // namespace

TGridSnapshot::TGridSnapshot() = default;
TGridSnapshot::TGridSnapshot(const TGridSnapshot&) = default;
TGridSnapshot::TGridSnapshot(TGridSnapshot&&) noexcept = default;
TGridSnapshot& TGridSnapshot::operator=(const TGridSnapshot&) = default;
TGridSnapshot& TGridSnapshot::operator=(TGridSnapshot&&) noexcept = default;
TGridSnapshot::~TGridSnapshot() = default;

TGridSnapshot::TGridSnapshot(std::shared_ptr<TNode> root) : root_(std::move(root)) {}

std::size_t TGridSnapshot::RowCount() const {
    return root_ ? root_->Size : 0;
}

std::size_t TGridSnapshot::ColumnCount() const {
    return RowCount() == 0 ? 0 : Row(0).size();
}

const TGridSnapshotRow& TGridSnapshot::Row(std::size_t row) const {
    if (row >= RowCount()) {
        OutOfRange("grid snapshot: no such row");
    }
    const TNode* node = root_.get();
    while (!node->Leaf) {
        node = node->Children[ChildOf(*node, row)].get();
    }
    return node->Rows[row];
}

const TGridSnapshotCell& TGridSnapshot::Cell(std::size_t column, std::size_t row) const {
    const TGridSnapshotRow& cells = Row(row);
    if (column >= cells.size()) {
        OutOfRange("grid snapshot: no such column in the row");
    }
    return cells[column];
}

void TGridSnapshot::ForEachRow(
    const std::function<void(std::size_t, const TGridSnapshotRow&)>& visit) const {
    std::size_t index = 0;
    if (root_) {
        Visit(*root_, index, visit);
    }
}

void TGridSnapshot::SetCell(std::size_t column, std::size_t row, TGridSnapshotCell cell) {
    Cell(column, row);  // checks both before anything is copied
    TNode* node = &Own(root_);
    while (!node->Leaf) {
        node = &Own(node->Children[ChildOf(*node, row)]);
    }
    node->Rows[row][column] = std::move(cell);
}

void TGridSnapshot::AppendRow(TGridSnapshotRow row) {
    InsertRow(RowCount(), std::move(row));
}

void TGridSnapshot::InsertRow(std::size_t at, TGridSnapshotRow row) {
    if (at > RowCount()) {
        OutOfRange("grid snapshot: insertion beyond the last row");
    }
    if (!root_) {
        root_ = std::make_shared<TNode>();
    }
    if (TNodePtr right = Insert(Own(root_), at, std::move(row))) {
        root_ = Inner({root_, std::move(right)});
    }
}

void TGridSnapshot::InsertRows(std::size_t at, std::size_t count, const TGridSnapshotRow& row) {
    if (at > RowCount()) {
        OutOfRange("grid snapshot: insertion beyond the last row");
    }
    for (std::size_t i = 0; i < count; ++i) {
        InsertRow(at + i, row);
    }
}

void TGridSnapshot::RemoveRow(std::size_t at) {
    RemoveRows(at, 1);
}

void TGridSnapshot::RemoveRows(std::size_t at, std::size_t count) {
    if (count > RowCount() || at > RowCount() - count) {
        OutOfRange("grid snapshot: removal of rows that do not exist");
    }
    if (count == RowCount()) {
        Clear();
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        Remove(Own(root_), at);
        while (!root_->Leaf && root_->Children.size() == 1) {
            TNodePtr only = root_->Children.front();
            root_ = std::move(only);
        }
    }
}

void TGridSnapshot::Clear() {
    root_.reset();
}

bool TGridSnapshot::operator==(const TGridSnapshot& other) const {
    if (root_ == other.root_) {
        return true;
    }
    if (RowCount() != other.RowCount()) {
        return false;
    }
    bool same = true;
    ForEachRow([&](std::size_t index, const TGridSnapshotRow& row) {
        same = same && row == other.Row(index);
    });
    return same;
}

TGridSnapshotBuilder::TGridSnapshotBuilder() = default;
TGridSnapshotBuilder::~TGridSnapshotBuilder() = default;

void TGridSnapshotBuilder::AppendRow(TGridSnapshotRow row) {
    if (leaves_.empty() || leaves_.back()->Rows.size() == kMaxRows) {
        leaves_.push_back(std::make_shared<TNode>());
        leaves_.back()->Rows.reserve(kMaxRows);
    }
    TNode& leaf = *leaves_.back();
    leaf.Rows.push_back(std::move(row));
    ++leaf.Size;
    ++rows_;
}

TGridSnapshot TGridSnapshotBuilder::Finish() {
    std::vector<TNodePtr> level = std::move(leaves_);
    leaves_.clear();
    rows_ = 0;
    if (level.empty()) {
        return TGridSnapshot();
    }
    // Groups of children as even as they can be, so that no inner node starts underfull.
    while (level.size() > 1) {
        const std::size_t groups = (level.size() + kMaxChildren - 1) / kMaxChildren;
        std::vector<TNodePtr> parents;
        parents.reserve(groups);
        auto from = level.begin();
        for (std::size_t group = 0; group < groups; ++group) {
            const std::size_t size =
                level.size() / groups + (group < level.size() % groups ? 1 : 0);
            parents.push_back(Inner(std::vector<TNodePtr>(
                std::make_move_iterator(from), std::make_move_iterator(from + Offset(size)))));
            from += Offset(size);
        }
        level = std::move(parents);
    }
    return TGridSnapshot(std::move(level.front()));
}

}  // namespace lithonote
