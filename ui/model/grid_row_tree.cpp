#include "ui/model/grid_row_tree.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace lithonote::ui {
namespace grid_row_tree_detail {

// A balanced tree of rows, all leaves at one depth. A leaf holds rows; an inner node holds its
// children and the number of rows under each, so that a row is found by counting down.
// Each node also knows the fewest blank cells any of its rows starts with, so that a comparison
// of the first columns passes over whole subtrees in which they are blank.
struct TNode {
    bool Leaf = true;
    std::size_t Size = 0;         // rows under this node
    std::size_t Lead = SIZE_MAX;  // blank cells before the first filled one; SIZE_MAX: none
    std::vector<TGridRow> Rows;
    std::vector<std::shared_ptr<TNode>> Children;
    std::vector<std::size_t> Counts;
};

}  // namespace grid_row_tree_detail

namespace {

using grid_row_tree_detail::TNode;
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

std::size_t LeadOf(const TGridRow& row) {
    const auto filled =
        std::find_if(row.begin(), row.end(), [](const TGridCell& cell) { return !cell.Blank(); });
    return filled == row.end() ? SIZE_MAX : static_cast<std::size_t>(filled - row.begin());
}

void Recount(TNode& node) {
    node.Size = node.Leaf ? node.Rows.size()
                          : std::accumulate(node.Counts.begin(), node.Counts.end(), std::size_t{0});
    node.Lead = SIZE_MAX;
    if (node.Leaf) {
        for (const TGridRow& row : node.Rows) {
            node.Lead = std::min(node.Lead, LeadOf(row));
        }
    } else {
        for (const TNodePtr& child : node.Children) {
            node.Lead = std::min(node.Lead, child->Lead);
        }
    }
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
// so a node held once under a parent held once is this tree's alone.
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
TNodePtr Insert(TNode& node, std::size_t index, TGridRow&& row) {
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
    Recount(node);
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
    Recount(node);
}

void Visit(const TNode& node, std::size_t& index,
           const std::function<void(std::size_t, const TGridRow&)>& visit) {
    if (node.Leaf) {
        for (const TGridRow& row : node.Rows) {
            visit(index++, row);
        }
    } else {
        for (const TNodePtr& child : node.Children) {
            Visit(*child, index, visit);
        }
    }
}

// Changes row `index` of an exclusive node by `change`, copying the shared nodes on the way.
void Update(TNode& node, std::size_t index, const std::function<void(TGridRow&)>& change) {
    if (node.Leaf) {
        change(node.Rows[index]);
    } else {
        const std::size_t child = ChildOf(node, index);
        Update(Own(node.Children[child]), index, change);
    }
    Recount(node);
}

// The fewest leading blank cells of the node's rows [from, to), indices within the node.
std::size_t LeadOver(const TNode& node, std::size_t from, std::size_t to) {
    if (from == 0 && to >= node.Size) {
        return node.Lead;
    }
    std::size_t lead = SIZE_MAX;
    if (node.Leaf) {
        for (std::size_t i = from; i < to && i < node.Rows.size(); ++i) {
            lead = std::min(lead, LeadOf(node.Rows[i]));
        }
        return lead;
    }
    std::size_t start = 0;
    for (std::size_t k = 0; k < node.Children.size() && start < to; ++k) {
        const std::size_t end = start + node.Counts[k];
        if (end > from) {
            lead = std::min(
                lead, LeadOver(*node.Children[k], from > start ? from - start : 0, to - start));
        }
        start = end;
    }
    return lead;
}

// Rows [start, start + mine.Size) of two trees of one size, with `theirs` the other tree's node
// when it covers exactly those rows.
struct TDifference {
    const TNode& other_root;
    std::size_t columns;
    const std::function<void(std::size_t)>& visit;

    void Walk(const TNode& mine, const TNode* theirs, std::size_t start) const {
        if (&mine == theirs) {
            return;
        }
        const std::size_t their_lead =
            theirs != nullptr ? theirs->Lead : LeadOver(other_root, start, start + mine.Size);
        if (mine.Lead >= columns && their_lead >= columns) {
            return;
        }
        if (mine.Leaf) {
            const bool aligned = theirs != nullptr && theirs->Leaf;
            for (std::size_t i = 0; i < mine.Rows.size(); ++i) {
                if (!aligned || LeadOf(mine.Rows[i]) < columns ||
                    LeadOf(theirs->Rows[i]) < columns) {
                    visit(start + i);
                }
            }
            return;
        }
        // After an insertion or removal the other tree's children lie elsewhere: then each of
        // mine is compared with the other tree's rows at its place.
        const bool aligned = theirs != nullptr && !theirs->Leaf && theirs->Counts == mine.Counts;
        for (std::size_t k = 0; k < mine.Children.size(); ++k) {
            Walk(*mine.Children[k], aligned ? theirs->Children[k].get() : nullptr, start);
            start += mine.Counts[k];
        }
    }
};

[[noreturn]] void OutOfRange(const char* what) {
    throw std::out_of_range(what);
}

}  // namespace

TGridRowTree::TGridRowTree() = default;
TGridRowTree::TGridRowTree(const TGridRowTree&) = default;
TGridRowTree::TGridRowTree(TGridRowTree&&) noexcept = default;
TGridRowTree& TGridRowTree::operator=(const TGridRowTree&) = default;
TGridRowTree& TGridRowTree::operator=(TGridRowTree&&) noexcept = default;
TGridRowTree::~TGridRowTree() = default;

TGridRowTree::TGridRowTree(std::shared_ptr<TNode> root) : root_(std::move(root)) {}

std::size_t TGridRowTree::RowCount() const {
    return root_ ? root_->Size : 0;
}

std::size_t TGridRowTree::ColumnCount() const {
    return RowCount() == 0 ? 0 : Row(0).size();
}

const TGridRow& TGridRowTree::Row(std::size_t row) const {
    if (row >= RowCount()) {
        OutOfRange("grid row tree: no such row");
    }
    const TNode* node = root_.get();
    while (!node->Leaf) {
        node = node->Children[ChildOf(*node, row)].get();
    }
    return node->Rows[row];
}

const TGridCell& TGridRowTree::Cell(std::size_t column, std::size_t row) const {
    const TGridRow& cells = Row(row);
    if (column >= cells.size()) {
        OutOfRange("grid row tree: no such column in the row");
    }
    return cells[column];
}

void TGridRowTree::ForEachRow(
    const std::function<void(std::size_t, const TGridRow&)>& visit) const {
    std::size_t index = 0;
    if (root_) {
        Visit(*root_, index, visit);
    }
}

void TGridRowTree::SetCell(std::size_t column, std::size_t row, TGridCell cell) {
    Cell(column, row);  // checks both before anything is copied
    Update(Own(root_), row, [&](TGridRow& cells) { cells[column] = std::move(cell); });
}

void TGridRowTree::SetRow(std::size_t row, TGridRow cells) {
    Row(row);  // checks before anything is copied
    Update(Own(root_), row, [&](TGridRow& stored) { stored = std::move(cells); });
}

void TGridRowTree::AppendRow(TGridRow row) {
    InsertRow(RowCount(), std::move(row));
}

void TGridRowTree::InsertRow(std::size_t at, TGridRow row) {
    if (at > RowCount()) {
        OutOfRange("grid row tree: insertion beyond the last row");
    }
    if (!root_) {
        root_ = std::make_shared<TNode>();
    }
    if (TNodePtr right = Insert(Own(root_), at, std::move(row))) {
        root_ = Inner({root_, std::move(right)});
    }
}

void TGridRowTree::InsertRows(std::size_t at, std::size_t count, const TGridRow& row) {
    if (at > RowCount()) {
        OutOfRange("grid row tree: insertion beyond the last row");
    }
    for (std::size_t i = 0; i < count; ++i) {
        InsertRow(at + i, row);
    }
}

void TGridRowTree::RemoveRow(std::size_t at) {
    RemoveRows(at, 1);
}

void TGridRowTree::RemoveRows(std::size_t at, std::size_t count) {
    if (count > RowCount() || at > RowCount() - count) {
        OutOfRange("grid row tree: removal of rows that do not exist");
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

void TGridRowTree::Clear() {
    root_.reset();
}

bool TGridRowTree::operator==(const TGridRowTree& other) const {
    if (root_ == other.root_) {
        return true;
    }
    if (RowCount() != other.RowCount()) {
        return false;
    }
    bool same = true;
    ForEachRow(
        [&](std::size_t index, const TGridRow& row) { same = same && row == other.Row(index); });
    return same;
}

void TGridRowTree::ForEachRowDifferingIn(const TGridRowTree& other, std::size_t columns,
                                         const std::function<void(std::size_t)>& visit) const {
    if (RowCount() != other.RowCount()) {
        throw std::invalid_argument("grid row tree: rows compared with a tree of another size");
    }
    if (root_ && columns > 0) {
        TDifference{*other.root_, columns, visit}.Walk(*root_, other.root_.get(), 0);
    }
}

TGridRowTreeBuilder::TGridRowTreeBuilder() = default;
TGridRowTreeBuilder::~TGridRowTreeBuilder() = default;

void TGridRowTreeBuilder::AppendRow(TGridRow row) {
    if (leaves_.empty() || leaves_.back()->Rows.size() == kMaxRows) {
        leaves_.push_back(std::make_shared<TNode>());
        leaves_.back()->Rows.reserve(kMaxRows);
    }
    TNode& leaf = *leaves_.back();
    leaf.Lead = std::min(leaf.Lead, LeadOf(row));
    leaf.Rows.push_back(std::move(row));
    ++leaf.Size;
    ++rows_;
}

TGridRowTree TGridRowTreeBuilder::Finish() {
    std::vector<TNodePtr> level = std::move(leaves_);
    leaves_.clear();
    rows_ = 0;
    if (level.empty()) {
        return TGridRowTree();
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
    return TGridRowTree(std::move(level.front()));
}

}  // namespace lithonote::ui
