/*
 * Tests the row store beneath the grid: rows of cells kept in a tree whose copies share rows until
 * one side changes. Rows are built with TGridRowTreeBuilder or appended, then read back both by
 * index and through ForEachRow. Comparing row addresses across two snapshots shows which rows are
 * still stored once. Parameterised cases check inserts and removals against a plain vector, and a
 * seeded random run keeps copies through thousands of edits. ForEachRowDifferingIn must report
 * every differing row while reading few others, and out-of-range calls must throw and leave the
 * rows as they were.
 */
#include "ui/model/grid_row_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lithonote::ui {
namespace {

using Rows = std::vector<TGridRow>;

// A plain cell with this text.
TGridCell Text(std::u16string text) {
    TGridCell cell;
    cell.Text = std::move(text);
    return cell;
}

// A row as the editing window has it: the row header column, a depth and a symbol.
TGridRow Line(std::size_t number) {
    // No zero padding: 4321 gives "43.21", 105 gives "1.5" and 0 gives "0.0", which the edit test
    // below relies on for row 0.
    const std::string depth = std::to_string(number / 100) + "." + std::to_string(number % 100);
    // Column 0 stays blank, as the row header column is in the editing window.
    return {TGridCell{}, Text(std::u16string(depth.begin(), depth.end())),
            Text(number % 2 == 0 ? u"◎" : u"○")};
}

Rows Lines(std::size_t count) {
    Rows rows;
    for (std::size_t i = 0; i < count; ++i) {
        rows.push_back(Line(i));
    }
    return rows;
}

TGridRowTree Built(const Rows& rows) {
    TGridRowTreeBuilder builder;
    for (const TGridRow& row : rows) {
        builder.AppendRow(row);
    }
    return builder.Finish();
}

// Checks every row both ways: by index and in order.
void ExpectRows(const TGridRowTree& snapshot, const Rows& rows) {
    // ASSERT stops at the first mismatch, so a broken tree reports one row rather than thousands.
    ASSERT_EQ(snapshot.RowCount(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(snapshot.Row(i), rows[i]) << "row " << i;
    }
    std::size_t visited = 0;
    // The walk must hand out indices in ascending order with no gaps, which the running counter
    // checks.
    snapshot.ForEachRow([&](std::size_t index, const TGridRow& row) {
        EXPECT_EQ(index, visited);
        EXPECT_EQ(row, rows[index]);
        ++visited;
    });
    EXPECT_EQ(visited, rows.size());
}

// How many rows of two snapshots, matched by index, are stored once for both.
std::size_t SharedRows(const TGridRowTree& a, const TGridRowTree& b, std::size_t shift = 0) {
    // Only identical addresses count, so equal contents stored twice are not shared; shift lines
    // up row i of a with row i + shift of b.
    std::size_t shared = 0;
    for (std::size_t i = 0; i < a.RowCount() && i + shift < b.RowCount(); ++i) {
        shared += &a.Row(i) == &b.Row(i + shift) ? 1U : 0U;
    }
    return shared;
}

TEST(GridRowTree, BuilderKeepsRowsInOrder) {
    // The counts sit on either side of 32 and of 1024 (32 times 32); 32 is the most rows the
    // sharing tests below let one edit unshare.
    for (const std::size_t count : {0U, 1U, 31U, 32U, 33U, 1025U, 40000U}) {
        SCOPED_TRACE(count);
        const Rows rows = Lines(count);
        TGridRowTreeBuilder builder;
        for (const TGridRow& row : rows) {
            builder.AppendRow(row);
        }
        EXPECT_EQ(builder.RowCount(), count);
        const TGridRowTree snapshot = builder.Finish();
        // Finish hands the rows over and leaves the builder empty, so a second Finish yields an
        // empty tree.
        EXPECT_EQ(builder.RowCount(), 0U);
        EXPECT_EQ(snapshot.ColumnCount(), count == 0 ? 0U : 3U);
        ExpectRows(snapshot, rows);
        EXPECT_EQ(builder.Finish().RowCount(), 0U);
    }
}

TEST(GridRowTree, CellsDefaultToBlankWithNoComment) {
    const TGridCell cell;
    // The default comment colour is 0x808080, and a cell that differs only by another colour is
    // not Blank, so the colour counts as content.
    EXPECT_EQ(cell.CommentColour, 0x808080U);
    EXPECT_TRUE(cell.Comment.empty());
    EXPECT_TRUE(cell.Blank());
    EXPECT_FALSE(Text(u"a").Blank());
    EXPECT_FALSE((TGridCell{u"", u"", 0x0000FF}).Blank());
}

TEST(GridRowTree, ColumnCountIsTheFirstRowsWidth) {
    TGridRowTree snapshot;
    EXPECT_EQ(snapshot.ColumnCount(), 0U);
    // Rows may differ in width; ColumnCount follows the first row only, 2 here, while row 1 keeps
    // its 5 cells.
    snapshot.AppendRow(TGridRow(2));
    snapshot.AppendRow(TGridRow(5));
    EXPECT_EQ(snapshot.ColumnCount(), 2U);
    EXPECT_EQ(snapshot.Row(1).size(), 5U);
}

TEST(GridRowTree, CopySharesEveryRow) {
    const TGridRowTree original = Built(Lines(5000));
    const TGridRowTree copy = original;  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(SharedRows(original, copy), 5000U);
    EXPECT_EQ(copy, original);
}

TEST(GridRowTree, EditingACopyCopiesOneLeafAndLeavesTheOriginal) {
    const Rows rows = Lines(10000);
    TGridRowTree original = Built(rows);
    TGridRowTree copy = original;
    TGridCell comment{u"△", u"崩落あり", 0x0000FF};
    // One cell of a shared copy changes; only the part of the tree holding row 4321 may be
    // duplicated, and the original must keep all its rows.
    copy.SetCell(2, 4321, comment);

    EXPECT_EQ(copy.Cell(2, 4321), comment);
    ExpectRows(original, rows);
    const std::size_t shared = SharedRows(original, copy);
    // Fewer than 10,000 shared rows shows that the copy got its own storage for the edited row; at
    // least 9,968 bounds how much was duplicated.
    EXPECT_LT(shared, 10000U);
    EXPECT_GE(shared, 10000U - 32U);

    // In the other direction, editing the original must not reach the copy, whose row 0 still
    // reads "0.0" from Line(0).
    original.SetCell(1, 0, Text(u"0.50"));
    EXPECT_EQ(copy.Cell(1, 0).Text, u"0.0");
    EXPECT_FALSE(copy == original);
}

TEST(GridRowTree, EditingAnUnsharedSnapshotCopiesNothing) {
    TGridRowTree snapshot = Built(Lines(3000));
    const TGridRow* row = &snapshot.Row(2000);
    snapshot.SetCell(1, 2000, Text(u"9.99"));
    // With no other snapshot holding the rows, SetCell writes in place, so the row keeps its
    // address.
    EXPECT_EQ(&snapshot.Row(2000), row);
    EXPECT_EQ(snapshot.Cell(1, 2000).Text, u"9.99");
}

TEST(GridRowTree, RemovingARowFromACopySharesTheOthers) {
    const Rows rows = Lines(10000);
    const TGridRowTree original = Built(rows);
    TGridRowTree copy = original;
    copy.RemoveRow(5000);

    Rows expected = rows;
    expected.erase(expected.begin() + 5000);
    ExpectRows(copy, expected);
    ExpectRows(original, rows);
    // Rows after the removed one sit one index higher in the original.
    std::size_t shared = 0;
    for (std::size_t i = 0; i < copy.RowCount(); ++i) {
        shared += &copy.Row(i) == &original.Row(i < 5000 ? i : i + 1) ? 1U : 0U;
    }
    // A removal may unshare up to 64 rows, twice the bound allowed for a cell edit.
    EXPECT_GE(shared, 10000U - 64U);
}

struct RowChange {
    const char* name;
    std::size_t at;
    std::size_t count;
    bool insert;
};

void PrintTo(const RowChange& change, std::ostream* out) {
    *out << change.name;
}

class GridRowTreeChange : public ::testing::TestWithParam<RowChange> {};

// The copy and a plain vector get the same insert or removal; the copy must match the vector and
// the original must keep its 1,000 rows.
TEST_P(GridRowTreeChange, MatchesAPlainListAndLeavesTheOriginal) {
    const RowChange change = GetParam();
    const Rows rows = Lines(1000);
    const TGridRowTree original = Built(rows);
    TGridRowTree copy = original;
    Rows expected = rows;
    if (change.insert) {
        const TGridRow blank(3);
        // Each inserted row is three blank cells, the width Line gives.
        copy.InsertRows(change.at, change.count, blank);
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(change.at), change.count,
                        blank);
    } else {
        copy.RemoveRows(change.at, change.count);
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(change.at),
                       expected.begin() + static_cast<std::ptrdiff_t>(change.at + change.count));
    }
    ExpectRows(copy, expected);
    ExpectRows(original, rows);
}

// Both ends are covered: inserting at 1000 appends, RemoveNone at 1000 with count 0 is a valid
// empty removal, and RemoveAll empties the tree.
INSTANTIATE_TEST_SUITE_P(Changes, GridRowTreeChange,
                         ::testing::Values(RowChange{"InsertFirst", 0, 1, true},
                                           RowChange{"InsertLast", 1000, 1, true},
                                           RowChange{"InsertManyInside", 517, 300, true},
                                           RowChange{"RemoveFirst", 0, 1, false},
                                           RowChange{"RemoveLast", 999, 1, false},
                                           RowChange{"RemoveBlockInside", 100, 450, false},
                                           RowChange{"RemoveAllButOne", 1, 999, false},
                                           RowChange{"RemoveAll", 0, 1000, false},
                                           RowChange{"RemoveNone", 1000, 0, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// Many mixed changes, growing the grid and then shrinking it to nothing, with a copy kept now
// and then: every copy must still hold what it held.
TEST(GridRowTree, CopiesKeepTheirRowsThroughManyChanges) {
    // A fixed-seed linear congruential generator makes every run draw the same sequence; the shift
    // drops the low bits, which repeat over short periods in such generators.
    std::uint32_t seed = 12345;
    auto next = [&seed](std::size_t bound) {
        seed = seed * 1103515245U + 12345U;
        return static_cast<std::size_t>(seed >> 8) % bound;
    };
    TGridRowTree snapshot = Built(Lines(300));
    Rows model = Lines(300);
    std::vector<std::pair<TGridRowTree, Rows>> kept;
    for (std::size_t step = 0; step < 5000; ++step) {
        const std::size_t draw = next(5);
        const bool growing = step < 2000;
        // Draws run from 0 to 4. In the first 2,000 steps 0 to 2 insert, 3 removes and 4 edits;
        // after that only 0 inserts and 1 to 3 remove, so the rows dwindle. An empty model always
        // inserts, which also keeps the other branches from calling next with a bound of zero.
        if (model.empty() || draw == 0 || (growing && draw < 3)) {
            const std::size_t at = next(model.size() + 1);
            snapshot.InsertRow(at, Line(10000 + step));
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), Line(10000 + step));
        } else if (draw < 4) {
            const std::size_t at = next(model.size());
            snapshot.RemoveRow(at);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            const std::size_t at = next(model.size());
            const TGridCell cell =
                Text(u"編集" + std::u16string(1, static_cast<char16_t>(u'0' + step % 10)));
            snapshot.SetCell(2, at, cell);
            // The model repeats each edit, so the final checks have a plain reference.
            model[at][2] = cell;
        }
        // Steps 0, 97, and so on up to 4947 keep 52 pairs of snapshot and model, spread over both
        // phases.
        if (step % 97 == 0) {
            kept.emplace_back(snapshot, model);
        }
    }
    ExpectRows(snapshot, model);
    for (const auto& [copy, rows] : kept) {
        ExpectRows(copy, rows);
    }
}

TEST(GridRowTree, RemovingEveryRowThenAppendingStartsAfresh) {
    TGridRowTree snapshot = Built(Lines(100));
    const TGridRowTree copy = snapshot;
    snapshot.RemoveRows(0, 100);
    EXPECT_EQ(snapshot.RowCount(), 0U);
    // Removing every row resets the column count to 0, so the next appended row sets it again.
    EXPECT_EQ(snapshot.ColumnCount(), 0U);
    snapshot.AppendRow(Line(7));
    ExpectRows(snapshot, {Line(7)});
    EXPECT_EQ(copy.RowCount(), 100U);
    snapshot.Clear();
    // After Clear the tree equals a default-constructed one.
    EXPECT_EQ(snapshot, TGridRowTree());
}

TEST(GridRowTree, EqualityComparesContentsNotStorage) {
    const TGridRowTree built = Built(Lines(200));
    TGridRowTree appended;
    for (const TGridRow& row : Lines(200)) {
        appended.AppendRow(row);
    }
    // One tree comes from the builder and one from AppendRow; they may be laid out differently yet
    // compare equal row by row.
    EXPECT_EQ(built, appended);
    TGridCell commented;
    commented.Comment = u"注意";
    appended.SetCell(0, 199, commented);
    // A comment alone in column 0 of the last row makes the trees unequal, and so does one row
    // fewer.
    EXPECT_FALSE(built == appended);
    EXPECT_FALSE(built == Built(Lines(199)));
}

// The rows whose first columns the walk over two trees reports, against those that differ.
struct Difference {
    const char* name;
    std::size_t columns;
    std::function<void(TGridRowTree&)> change;  // made to a copy of 3,000 lines
    std::vector<std::size_t> differing;         // rows whose first `columns` cells differ
    std::size_t most;                           // the most rows the walk may report
};

void PrintTo(const Difference& difference, std::ostream* out) {
    *out << difference.name;
}

class GridRowTreeDifference : public ::testing::TestWithParam<Difference> {};

TEST_P(GridRowTreeDifference, ReportsEveryDifferingRowAndReadsLittleElse) {
    const Difference& c = GetParam();
    Rows rows = Lines(3000);
    // The row header column is blank but for a few rows.
    for (const std::size_t row : {10U, 2500U}) {
        // Column 0 of rows 10 and 2500 holds "*", so shifting rows changes column 0 only at those
        // rows and their neighbours.
        rows[row][0] = Text(u"*");
    }
    const TGridRowTree original = Built(rows);
    TGridRowTree changed = original;
    c.change(changed);
    std::vector<std::size_t> reported;
    // The walk compares the first `columns` cells of each pair of rows and calls back with row
    // indices; it may report extra rows, as long as their number stays within `most`.
    original.ForEachRowDifferingIn(changed, c.columns,
                                   [&](std::size_t row) { reported.push_back(row); });
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    for (const std::size_t row : c.differing) {
        EXPECT_TRUE(std::binary_search(reported.begin(), reported.end(), row)) << row;
    }
    EXPECT_LE(reported.size(), c.most);
    // The walk is exact where it matters: no row it left out differs.
    for (std::size_t row = 0; row < original.RowCount(); ++row) {
        const auto& a = original.Row(row);
        const auto& b = changed.Row(row);
        // Rows have three cells, so a columns value above 3 is capped before comparing.
        const auto columns = static_cast<std::ptrdiff_t>(std::min<std::size_t>(c.columns, 3));
        if (!std::equal(a.begin(), a.begin() + columns, b.begin())) {
            EXPECT_TRUE(std::binary_search(reported.begin(), reported.end(), row)) << row;
        }
    }
}

// Traced: removing row 5 moves the "*" rows up to 9 and 2499, so rows 9, 10, 2499 and 2500 differ
// in column 0, while the appended blank row 2999 matches the old one. Inserting at 5 moves them
// down to 11 and 2501, and RemoveRow(3000) drops the new last row. After a cell edit up to 32 rows
// may be reported even when none differ in the compared columns. Columns 0 must report nothing.
INSTANTIATE_TEST_SUITE_P(
    Changes, GridRowTreeDifference,
    ::testing::Values(
        Difference{"Unchanged", 3, [](TGridRowTree&) {}, {}, 0},
        Difference{"OneCellEdited",
                   3,
                   [](TGridRowTree& tree) { tree.SetCell(2, 1234, Text(u"×")); },
                   {1234},
                   32},
        Difference{"EditBeyondTheColumnsCompared",
                   1,
                   [](TGridRowTree& tree) { tree.SetCell(2, 1234, Text(u"×")); },
                   {},
                   32},
        Difference{"HeaderCellFilled",
                   1,
                   [](TGridRowTree& tree) { tree.SetCell(0, 700, Text(u"+")); },
                   {700},
                   32},
        // The rows below a removal are shifted, but their header cells are blank in both.
        Difference{"RowRemovedAndOneAppended",
                   1,
                   [](TGridRowTree& tree) {
                       tree.RemoveRow(5);
                       tree.AppendRow(TGridRow(3));
                   },
                   {9, 10, 2499, 2500},
                   200},
        Difference{"RowInsertedAndTheLastRemoved",
                   1,
                   [](TGridRowTree& tree) {
                       tree.InsertRow(5, TGridRow(3));
                       tree.RemoveRow(3000);
                   },
                   {10, 11, 2500, 2501},
                   200},
        Difference{
            "NoColumns", 0, [](TGridRowTree& tree) { tree.SetCell(0, 1, Text(u"x")); }, {}, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(GridRowTree, DifferingRowsNeedTreesOfOneSize) {
    // Trees of 3 and 4 rows cannot be walked side by side, so the call throws
    // std::invalid_argument instead of reporting.
    EXPECT_THROW(Built(Lines(3)).ForEachRowDifferingIn(Built(Lines(4)), 1, [](std::size_t) {}),
                 std::invalid_argument);
}

TEST(GridRowTree, OutOfRangeRaisesAndChangesNothing) {
    const Rows rows = Lines(40);
    TGridRowTree snapshot = Built(rows);
    // InsertRow at 40 would append, so 41 is the first bad position; in RemoveRows(1, SIZE_MAX),
    // at + count wraps past zero and must still be refused.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"Row past the end", [&] { snapshot.Row(40); }},
        {"Cell past the last column", [&] { snapshot.Cell(3, 0); }},
        {"Cell past the last row", [&] { snapshot.Cell(0, 40); }},
        {"SetCell past the last row", [&] { snapshot.SetCell(0, 40, {}); }},
        {"SetCell past the last column", [&] { snapshot.SetCell(3, 39, {}); }},
        {"InsertRow past the end", [&] { snapshot.InsertRow(41, {}); }},
        {"InsertRows past the end", [&] { snapshot.InsertRows(41, 2, {}); }},
        {"RemoveRow past the end", [&] { snapshot.RemoveRow(40); }},
        {"RemoveRows running past the end", [&] { snapshot.RemoveRows(39, 2); }},
        {"RemoveRows of more than there are", [&] { snapshot.RemoveRows(0, 41); }},
        {"RemoveRows of a huge count", [&] { snapshot.RemoveRows(1, SIZE_MAX); }},
        {"Row of an empty snapshot", [] { TGridRowTree().Row(0); }},
        {"RemoveRow of an empty snapshot", [] { TGridRowTree().RemoveRow(0); }},
    };
    for (const auto& [name, call] : calls) {
        EXPECT_THROW(call(), std::out_of_range) << name;
    }
    // Every throwing call must leave all 40 rows untouched.
    ExpectRows(snapshot, rows);
}

}  // namespace
}  // namespace lithonote::ui
