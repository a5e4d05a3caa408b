/*
 * Checks that the cell model behind the grid keeps a copy exactly as it was while the other copy
 * is changed. Each parameterised case builds a 2,001-row grid with Filled, copies it and applies
 * one edit to the copy. It then compares a few cells and the whole merge list against what the
 * edit should give. Dump serialises the untouched copy before and after the edit, so any change
 * that reached it shows. Two more tests cover writes outside the grid, which must change nothing,
 * and how MergeInfo labels the cells of a merged range.
 */
#include "ui/model/grid_cells.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lithonote::ui {
namespace {

// A header row and `rows` data rows of the editing window's shape: row header, depth, symbol.
TGridCells Filled(std::int32_t rows) {
    // Three columns and one more row than data rows, because row 0 holds the headers; Filled(2000)
    // gives rows 0 to 2000.
    TGridCells cells(3, rows + 1);
    cells.SetText(1, 0, u"下端深度");
    cells.SetText(2, 0, u"記号");
    for (std::int32_t row = 1; row <= rows; ++row) {
        const std::string depth = std::to_string(row) + ".00";
        cells.SetText(1, row, std::u16string(depth.begin(), depth.end()));
        cells.SetText(2, row, row % 2 == 0 ? u"◎" : u"○");
    }
    cells.SetComment(2, 3, u"崩落あり", 0x0000FF);
    // A 2 by 2 range starting at column 1, row 5 spans rows 5 and 6, so it reads back as the rect
    // {1, 5, 2, 6}.
    cells.Merge(1, 5, 2, 2);
    return cells;
}

// Every cell as text, one line a row, "|" between cells; a comment after "#", merged ranges
// after the rows.
std::string Dump(const TGridCells& cells) {
    std::u16string text;
    for (std::int32_t row = 0; row < cells.RowCount(); ++row) {
        for (std::int32_t col = 0; col < cells.ColCount(); ++col) {
            const TGridCell& cell = cells.Cell(col, row);
            text += (col > 0 ? u"|" : u"") + cell.Text;
            if (!cell.Comment.empty()) {
                text += u"#" + cell.Comment;
            }
        }
        text += u"\n";
    }
    // Each char16_t is narrowed to one char, so non-ASCII text becomes bytes that are only good
    // for equality.
    std::string dump(text.begin(), text.end());  // the tests compare, never print, this
    for (const TGridRect& r : cells.Merges()) {
        dump += "merged " + std::to_string(r.Left) + "," + std::to_string(r.Top) + "-" +
                std::to_string(r.Right) + "," + std::to_string(r.Bottom) + "\n";
    }
    return dump;
}

struct Change {
    const char* name;
    std::function<void(TGridCells&)> make;
    // A few cells as they read after the change: col, row, text.
    std::vector<std::tuple<std::int32_t, std::int32_t, std::u16string>> expected;
    std::vector<TGridRect> merges;
};

void PrintTo(const Change& change, std::ostream* out) {
    *out << change.name;
}

class GridCellsChange : public ::testing::TestWithParam<Change> {};

TEST_P(GridCellsChange, ACopyKeptBeforeStaysAsItWas) {
    const Change& c = GetParam();
    const TGridCells original = Filled(2000);
    const std::string before = Dump(original);
    TGridCells changed = original;
    // A fresh copy must equal its source, so the inequality checked after the change comes from
    // the change alone.
    EXPECT_EQ(changed, original);
    c.make(changed);
    for (const auto& [col, row, text] : c.expected) {
        EXPECT_EQ(changed.Cell(col, row).Text, text) << col << "," << row;
    }
    EXPECT_EQ(changed.Merges(), c.merges);
    EXPECT_FALSE(changed == original);
    // The original, serialised before the copy was made, must match byte for byte after the copy
    // was edited.
    EXPECT_EQ(Dump(original), before);
}

// Traced from Filled: inserting 3 rows at 2 blanks rows 2 to 4, moves old row 2 to row 5 and
// shifts the merge from rows 5-6 to rows 8-9. Removing rows 100 to 149 brings 150.00 up to row
// 100. Removing row 6, or cutting the grid to 6 rows, drops the range that used that row. A new
// range over cell (2,6) replaces the old one. CommentSet leaves the text as it was, so the
// inequality shows that equality counts comments.
INSTANTIATE_TEST_SUITE_P(
    Changes, GridCellsChange,
    ::testing::Values(
        Change{"TextSet",
               [](TGridCells& c) { c.SetText(2, 1500, u"×"); },
               {{2, 1500, u"×"}},
               {{1, 5, 2, 6}}},
        Change{"CommentSet",
               [](TGridCells& c) { c.SetComment(1, 1500, u"注意", 0x00FF00); },
               {{1, 1500, u"1500.00"}},
               {{1, 5, 2, 6}}},
        Change{"RowsInsertedAboveAMergedRange",
               [](TGridCells& c) { c.InsertRows(2, 3); },
               {{1, 2, u""}, {1, 4, u""}, {1, 5, u"2.00"}},
               {{1, 8, 2, 9}}},
        Change{"RowsRemovedBelowTheMergedRange",
               [](TGridCells& c) { c.RemoveRows(100, 50); },
               {{1, 99, u"99.00"}, {1, 100, u"150.00"}},
               {{1, 5, 2, 6}}},
        Change{"RowsRemovedThroughTheMergedRange",
               [](TGridCells& c) { c.RemoveRows(6, 1); },
               {{1, 6, u"7.00"}},
               {}},
        Change{"RangeMergedOverTheOldOne",
               [](TGridCells& c) { c.Merge(2, 6, 1, 3); },
               {},
               {{2, 6, 2, 8}}},
        Change{
            "ColumnAdded", [](TGridCells& c) { c.SetColCount(4); }, {{3, 1, u""}}, {{1, 5, 2, 6}}},
        Change{"LastRowsCut", [](TGridCells& c) { c.SetRowCount(6); }, {{1, 5, u"5.00"}}, {}},
        Change{"RowReplaced",
               [](TGridCells& c) {
                   // Only two cells are given for a three-column row; column 2 of row 7 read ○
                   // before and must read blank after.
                   c.SetRow(7, {TGridCell{}, TGridCell{u"0.50", u"", kNoCommentColour}});
               },
               {{1, 7, u"0.50"}, {2, 7, u""}},
               {{1, 5, 2, 6}}}),
    [](const auto& test) { return std::string(test.param.name); });

// Filled(3) has columns 0 to 2 and rows 0 to 3, so each call below points past an edge: column 3,
// row 4, column -1, an insert at row 5, a two-wide merge from column 2, and a one-cell merge,
// which Merge refuses.
TEST(GridCells, OutsideReadsBlankAndWritesNothing) {
    TGridCells cells = Filled(3);
    const TGridCells before = cells;
    cells.SetText(3, 1, u"x");
    cells.SetText(0, 4, u"x");
    cells.SetComment(-1, 0, u"x", 0);
    cells.SetRow(4, {TGridCell{u"x", u"", kNoCommentColour}});
    cells.InsertRows(5, 1);
    cells.RemoveRows(4, 1);
    EXPECT_FALSE(cells.Merge(2, 3, 2, 1));
    EXPECT_FALSE(cells.Merge(1, 1, 1, 1));
    EXPECT_EQ(cells, before);
    // Reading far outside gives a blank cell rather than failing, and the comment colour reads
    // back only where Filled put the comment.
    EXPECT_TRUE(cells.Cell(7, 7).Blank());
    EXPECT_EQ(cells.CommentColour(2, 3), 0x0000FFu);
    EXPECT_EQ(cells.CommentColour(2, 2), kNoCommentColour);
}

TEST(GridCells, MergeInfoNamesTheFirstAndTheCoveredCells) {
    // Filled(8) puts the range at column 1, row 5, so (1,5) is the first cell, (2,6) is covered
    // and column 0 beside it is outside the range.
    const TGridCells cells = Filled(8);
    EXPECT_EQ(cells.MergeInfo(1, 5).Kind, TMergeKind::First);
    EXPECT_EQ(cells.MergeInfo(1, 5).Width, 2);
    EXPECT_EQ(cells.MergeInfo(1, 5).Height, 2);
    EXPECT_EQ(cells.MergeInfo(2, 6).Kind, TMergeKind::Covered);
    EXPECT_EQ(cells.MergeInfo(0, 5).Kind, TMergeKind::None);
}

}  // namespace
}  // namespace lithonote::ui
