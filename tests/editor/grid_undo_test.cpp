// The grid undo: in the editor's window, whose commands record every change in the window's
// undo stack, and stacks sharing a group.
#include "editor/grid_undo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/text_column_editor_dialog.h"
#include "platform/utf8.h"
#include "tests/support/grid_rows_text.h"
#include "ui/script/script_session.h"

namespace lithonote {
namespace {

using namespace lithonote::ui;

using TRows = std::vector<std::pair<std::u16string, std::u16string>>;

// The editor's window on a working copy of the tests' own.
class GridUndo : public ::testing::Test {
  protected:
    // Each test drives the editor window through the script session.
    void SetUp() override { window.Show(session); }
    // A test passes only if the session is still running at its end.
    void TearDown() override { EXPECT_FALSE(session.Stopped()) << session.Failure(); }
    // The rows, bottom depth and symbol, fill the window's grid: the state undo returns to.
    void Load(const TRows& rows) {
        // Clearing first makes each Load replace the rows instead of adding to them.
        data.ClearRows();
        for (const auto& [depth, symbol] : rows) {
            TDepthTextObject& row = data.AddRow();
            row.Depth.SetText(depth);
            row.Text = symbol;
        }
        // Refills the window's grid from data. This grid is the state that undo returns to.
        window.Load();
    }
    std::string Rows() const { return testing::DataRowsText(grid); }
    // The group holding the window's undo stack's history. Undo takes back its current entry and
    // returns false when there is none.
    TGridUndoGroup& History() { return *window.Commands.UndoStack.Group(); }
    bool Undo() { return History().Undo(); }

    TScriptSession session;
    TTextColumnData data;
    // The editor window on this fixture's data, with no owner and an empty third argument.
    TTextColumnEditorDialog window{nullptr, data, {}};
    TStringGrid& grid = window.DataSheet;
};

// One change made as a person makes it, then undone by Ctrl+Z: the grid's cells are again
// exactly what they were, comments and merged ranges included (the range covers no text: undo
// leaves covered cells empty).
struct Change {
    // Test name suffix and printed name of the case.
    const char* name;
    // The person's steps. They are only queued until the test calls Run.
    std::function<void(TScriptSession&)> make;
    std::string rows;  // the data rows after the change
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const Change& change, std::ostream* out) {
    *out << change.name;
}

// A row command chosen from the context menu over a row's header.
std::function<void(TScriptSession&)> OnRowHeader(std::int32_t row, std::u16string caption) {
    // The move comes first so that the pointer is over the row header when the popup opens.
    return [row, caption](TScriptSession& s) {
        s.Move(u"DataSheet", 0, row).Popup(u"DataSheet", 0, row, caption);
    };
}

class GridUndoOfOneChange : public GridUndo, public ::testing::WithParamInterface<Change> {};

// The comment and merged range are set before Baseline, so the state undo returns to includes
// them.
TEST_P(GridUndoOfOneChange, CtrlZBringsBackExactlyTheCellsBefore) {
    const Change& c = GetParam();
    Load({{u"1.00", u"a"}, {u"2.00", u"b"}, {u"3.00", u"c"}, {u"4.00", u""}});
    grid.SetComment(2, 2, u"注意", 0x0000FF);
    grid.MergeCells(1, 4, 2, 1);
    window.Commands.Baseline(grid);
    // Every cell as it was before the change, compared with the grid after the undo.
    const TGridCells before = grid.Cells();
    session.Clipboard().SetText(u"7\t◎\r\n8\t○\r\n");
    c.make(session);
    session.Run();
    EXPECT_EQ(Rows(), c.rows);
    // Every change, however many cells it touches, is a single history entry.
    EXPECT_EQ(History().Entries().size(), 1u);
    // Escape leaves any open editor before Ctrl+Z.
    session.Key(u"Escape").Key(u"Ctrl+Z").Run();
    EXPECT_EQ(grid.Cells(), before);
    EXPECT_EQ(Rows(), "1.00|a\n2.00|b\n3.00|c\n4.00|\n");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GridUndoOfOneChange,
    ::testing::Values(
        Change{"CellEdit",
               [](TScriptSession& s) { s.Click(u"DataSheet", 2, 3).Type(u"×").Key(u"Tab"); },
               "1.00|a\n2.00|b\n3.00|×\n4.00|\n"},
        Change{"RowInserted", OnRowHeader(2, u"行挿入"), "1.00|a\n|\n2.00|b\n3.00|c\n4.00|\n"},
        Change{"RowDeleted", OnRowHeader(2, u"行削除"), "1.00|a\n3.00|c\n4.00|\n"},
        Change{"EveryRowDeleted",
               [](TScriptSession& s) {
                   // Clicking the row header and pressing Shift+Down three times selects all four
                   // data rows. Deleting them leaves one empty row.
                   s.Move(u"DataSheet", 0, 1).Click(u"DataSheet", 0, 1).Key(u"Shift+Down");
                   s.Key(u"Shift+Down").Key(u"Shift+Down").Popup(u"DataSheet", 0, 4, u"行削除");
               },
               "|\n"},
        Change{"CopiedRowsInserted", OnRowHeader(3, u"コピーした行の挿入"),
               "1.00|a\n2.00|b\n7|◎\n8|○\n3.00|c\n4.00|\n"},
        Change{"Pasted",
               [](TScriptSession& s) {
                   // The two clipboard lines replace rows 3 and 4 of the two-row selection.
                   s.Click(u"DataSheet", 1, 3).Key(u"Shift+Down").Key(u"Ctrl+V");
               },
               "1.00|a\n2.00|b\n7|◎\n8|○\n"},
        Change{"CutOverTwoRows",
               [](TScriptSession& s) {
                   // Escape closes the editor the click opened, so Shift+Down extends a cell
                   // selection in the depth column. Cut empties rows 1 and 2 there.
                   s.Click(u"DataSheet", 1, 1).Key(u"Escape").Key(u"Shift+Down").Key(u"Ctrl+X");
               },
               "|a\n|b\n3.00|c\n4.00|\n"},
        Change{"Deleted",
               [](TScriptSession& s) {
                   // The symbols of rows 2 and 3 are emptied. Row 4 had none.
                   s.Click(u"DataSheet", 2, 2).Key(u"Shift+Down").Key(u"Delete");
               },
               "1.00|a\n2.00|\n3.00|\n4.00|\n"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(GridUndo, TenEditsCanBeUndoneNotEleven) {
    Load({{u"1.00", u""}});
    // Each round types i into the symbol cell and Shift+Tab ends the edit: eleven recorded edits.
    for (int i = 1; i <= 11; ++i) {
        session.Click(u"DataSheet", 2, 1)
            .Type(platform::FromUtf8(std::to_string(i)))
            .Key(u"Shift+Tab");
    }
    session.Run();
    EXPECT_EQ(Rows(), "1.00|11\n");
    ASSERT_EQ(History().Entries().size(), 10u);
    // The oldest kept entry is edit 2, whose before state holds edit 1's "1".
    EXPECT_EQ(History().Entries().front().Before.Cell(2, 1).Text, u"1");
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(Undo()) << i;
    }
    EXPECT_FALSE(Undo());
    // Ten undos reach edit 1's result. Edit 1 itself was dropped and cannot be undone.
    EXPECT_EQ(Rows(), "1.00|1\n");
    // An index of -1 means nothing is left to undo.
    EXPECT_EQ(History().CurrentIndex(), -1);
    EXPECT_EQ(History().Entries().size(), 10u);  // undone entries stay until a change
}

TEST_F(GridUndo, AChangeAfterAnUndoDropsTheUndoneOne) {
    Load({{u"0.50", u""}});
    session.Click(u"DataSheet", 2, 1).Type(u"A").Key(u"Shift+Tab").Run();
    EXPECT_TRUE(Undo());
    session.Click(u"DataSheet", 2, 1).Type(u"B").Key(u"Shift+Tab").Run();
    EXPECT_EQ(Rows(), "0.50|B\n");
    // B replaced the undone A, so the history holds only B's entry.
    EXPECT_EQ(History().Entries().size(), 1u);
    EXPECT_TRUE(Undo());
    EXPECT_EQ(Rows(), "0.50|\n");
    EXPECT_FALSE(Undo());
    EXPECT_EQ(Rows(), "0.50|\n");
}

TEST_F(GridUndo, UndoWithNothingRecordedChangesNothing) {
    Load({{u"1.00", u"a"}});
    grid.SetCell(1, 1, u"5");  // not recorded
    EXPECT_FALSE(Undo());
    session.Key(u"Ctrl+Z").Run();
    // Ctrl+Z changes nothing either: the unrecorded 5 stays.
    EXPECT_EQ(Rows(), "5|a\n");
    EXPECT_EQ(History().CurrentIndex(), -1);
}

TEST_F(GridUndo, UndoRestoresRowsCommentsAndMergedRanges) {
    Load({{u"1.00", u"a"}, {u"2.00", u"b"}, {u"3.00", u""}});
    grid.SetComment(2, 2, u"注意", 0x0000FF);
    grid.MergeCells(1, 3, 2, 1);
    // The comment and merge are set before the baseline, so undo restores them.
    window.Commands.Baseline(grid);
    EXPECT_FALSE(Undo());  // nothing recorded yet: nothing changes
    EXPECT_EQ(Rows(), "1.00|a\n2.00|b\n3.00|\n");
    session.Move(u"DataSheet", 0, 2)
        .Click(u"DataSheet", 0, 2)
        .Popup(u"DataSheet", 0, 2, u"行削除")
        .Run();
    EXPECT_EQ(Rows(), "1.00|a\n3.00|\n");
    // An unrecorded split and a different merge. Undo restores the merge state of before the
    // deletion instead of keeping these.
    grid.SplitAllCells();
    grid.MergeCells(1, 1, 2, 2);
    EXPECT_TRUE(Undo());
    EXPECT_EQ(Rows(), "1.00|a\n2.00|b\n3.00|\n");
    EXPECT_EQ(grid.Comment(2, 2), u"注意");
    EXPECT_EQ(grid.CommentColour(2, 2), 0x0000FFu);
    // (1,3) again starts a merged range, and (1,1) is unmerged.
    EXPECT_EQ(grid.MergeInfo(1, 3).Kind, TMergeKind::First);
    EXPECT_EQ(grid.MergeInfo(1, 1).Kind, TMergeKind::None);
}

// What undo does not write back: the fixed row and column keep what they hold now, and the cells
// a merged range covers lose their texts but keep their comments.
TEST_F(GridUndo, UndoLeavesFixedCellsAndEmptiesCoveredOnes) {
    Load({{u"1.00", u"a"}, {u"2.00", u"b"}, {u"3.00", u"c"}});
    grid.SetCell(0, 2, u"*");
    grid.MergeCells(1, 3, 2, 1);
    // The fixed cell and merge are part of the baseline. The fixed-column texts and comment set
    // next are not recorded.
    window.Commands.Baseline(grid);
    grid.SetCell(0, 0, u"No.");
    grid.SetCell(0, 2, u"+");
    grid.SetCell(0, 3, u"#");
    grid.SetComment(2, 3, u"下", 0x00FF00);
    // Removing row 1 moves the fixed column up: "+" comes to row 1 and "#" to row 2.
    session.Move(u"DataSheet", 0, 1).Popup(u"DataSheet", 0, 1, u"行削除").Run();
    EXPECT_EQ(Rows(), "2.00|b\n3.00|c\n");
    EXPECT_TRUE(Undo());
    // Row 3's symbol is empty because cell (2,3) lies under the merged range starting at (1,3).
    EXPECT_EQ(Rows(), "1.00|a\n2.00|b\n3.00|\n");
    // The fixed column as it was before the undo, row by row: the removal had moved it up.
    EXPECT_EQ(grid.Cell(0, 0), u"No.");
    EXPECT_EQ(grid.Cell(0, 1), u"+");
    EXPECT_EQ(grid.Cell(0, 2), u"#");
    EXPECT_EQ(grid.Cell(0, 3), u"");
    EXPECT_EQ(grid.MergeInfo(1, 3).Kind, TMergeKind::First);
    EXPECT_EQ(grid.Comment(2, 3), u"");  // row 3 of the grid before the undo had none
}

TEST_F(GridUndo, AnEditInARowTheGridAppendedByItselfReadsTheWholeGrid) {
    Load({{u"1.00", u""}});
    // Down on the last data row appends a row. Typing 2 there and leaving with Tab records one
    // edit.
    session.Click(u"DataSheet", 1, 1).Key(u"Down").Type(u"2").Key(u"Tab").Run();
    EXPECT_EQ(Rows(), "1.00|\n2.00|\n");
    // The edit's state holds the appended row; the state before it is the grid as loaded.
    const TGridUndoEntry& entry = History().Entries().at(0);
    EXPECT_EQ(entry.After.RowCount(), 3);
    // Before: the fixed row and the single loaded row.
    EXPECT_EQ(entry.Before.RowCount(), 2);
    EXPECT_TRUE(Undo());
    EXPECT_EQ(Rows(), "1.00|\n");
}

TEST_F(GridUndo, AnOpenEditorShowsTheTextUndoPutsBack) {
    Load({{u"1.00", u"a"}});
    session.Click(u"DataSheet", 2, 1).Type(u"b").Key(u"Shift+Tab").Run();
    session.Click(u"DataSheet", 2, 1).Run();
    ASSERT_TRUE(grid.Editing());
    // The reopened editor shows the cell's recorded b.
    EXPECT_EQ(grid.Editor.Text, u"b");
    session.Key(u"Ctrl+Z").Run();
    EXPECT_EQ(Rows(), "1.00|a\n");
    // Undo writes a back into the cell and into the open editor alike.
    EXPECT_EQ(grid.Editor.Text, u"a");
}

// Grids whose stacks share one group, as both of a program's windows may.
class SharedGroup : public ::testing::Test {
  protected:
    // Both grids start with 0 in cell (1,1). Each stack takes its own grid, both in one group.
    SharedGroup() {
        for (TStringGrid* grid : {&first, &second}) {
            grid->SetCell(1, 1, u"0");
        }
        first_stack.AddGrid(first);
        second_stack.AddGrid(second);
    }
    void Change(TStringGrid& grid, TGridUndoStack& stack, std::u16string text) {
        grid.SetCell(1, 1, std::move(text));
        // true means the change became an entry in the group.
        ASSERT_TRUE(stack.RecordChange());
    }

    // Declared first, so the group exists when the stacks are built on it and is destroyed after
    // them.
    TGridUndoGroup group;
    TStringGrid first{u"First", 3, 2};
    TStringGrid second{u"Second", 3, 2};
    TGridUndoStack first_stack{group};
    TGridUndoStack second_stack{group};
};

TEST_F(SharedGroup, UndoTakesBackTheLastChangeOfEitherGrid) {
    EXPECT_TRUE(first_stack.SharesGroup());
    // A stack built without a group does not share one.
    EXPECT_FALSE(TGridUndoStack().SharesGroup());
    Change(first, first_stack, u"1");
    Change(second, second_stack, u"2");
    Change(first, first_stack, u"3");
    ASSERT_EQ(group.Entries().size(), 3u);
    struct Step {
        std::u16string first;
        std::u16string second;
    };
    // Each undo takes back the group's newest change, whichever grid made it: first 3 to 1, then
    // second 2 to 0, then first 1 to 0.
    for (const Step& step : {Step{u"1", u"2"}, Step{u"1", u"0"}, Step{u"0", u"0"}}) {
        EXPECT_TRUE(group.Undo());
        EXPECT_EQ(first.Cell(1, 1), step.first);
        EXPECT_EQ(second.Cell(1, 1), step.second);
    }
    EXPECT_FALSE(group.Undo());
}

TEST_F(SharedGroup, AddingAGridClearsTheSharedHistory) {
    Change(first, first_stack, u"1");
    // Adding a grid to one stack empties the history of every stack in the group.
    second_stack.AddGrid(second);
    EXPECT_TRUE(group.Entries().empty());
    EXPECT_FALSE(group.Undo());
}

TEST_F(SharedGroup, ChangesOfAStackThatIsGoneCannotBeUndone) {
    TStringGrid third(u"Third", 3, 2);
    {
        // Records one change and is destroyed at the end of the block.
        TGridUndoStack gone(group);
        gone.AddGrid(third);
        third.SetCell(1, 1, u"1");
        ASSERT_TRUE(gone.RecordChange());
    }
    ASSERT_EQ(group.Entries().size(), 1u);
    // The entry outlives its stack, with a null Stack.
    EXPECT_EQ(group.Entries().front().Stack, nullptr);
    EXPECT_FALSE(group.Undo());
    // The undo fails and the index stays at 0: the entry blocks undo rather than being skipped.
    EXPECT_EQ(group.CurrentIndex(), 0);
    EXPECT_EQ(third.Cell(1, 1), u"1");
    // Eleven more changes make twelve entries against a limit of ten. The two oldest go, the gone
    // stack's first.
    for (int i = 2; i <= 12; ++i) {
        Change(first, first_stack, platform::FromUtf8(std::to_string(i)));  // drops it
    }
    EXPECT_EQ(group.Entries().size(), 10u);
    EXPECT_NE(group.Entries().front().Stack, nullptr);
}

// A stack alone gets a group of its own with a limit of 10. Without a grid it records nothing.
TEST(GridUndoStack, RecordsNothingWithoutAGridOrOnceItsGroupIsGone) {
    TStringGrid grid(u"DataSheet", 3, 2);
    {
        TGridUndoStack alone;
        EXPECT_FALSE(alone.RecordChange());
        EXPECT_FALSE(alone.RecordCellEdit(1, 1, u"x"));
        EXPECT_EQ(alone.Group()->Limit(), 10);
        EXPECT_TRUE(alone.Group()->Entries().empty());
    }
    auto group = std::make_unique<TGridUndoGroup>();
    TGridUndoStack stack(*group);
    stack.AddGrid(grid);
    // Destroying the group while the stack lives makes Group() null and every later RecordChange
    // false.
    group.reset();
    EXPECT_EQ(stack.Group(), nullptr);
    EXPECT_FALSE(stack.RecordChange());
}

}  // namespace
}  // namespace lithonote
