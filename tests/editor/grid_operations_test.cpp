// The grid extensions in a window of the tests' own, wired by the editor's windows' own commands:
// the grid's events go to the operations object, the commands call its operations and record the
// changes in the window's undo stack (whose own tests are grid_undo_test.cpp).
#include "editor/grid_operations.h"

#include <gtest/gtest.h>

#include "editor/grid_undo.h"
#include "editor/grid_window.h"
#include "platform/utf8.h"
#include "tests/support/grid_rows_text.h"
#include "ui/model/form.h"
#include "ui/model/layout_text.h"
#include "ui/script/script_session.h"

namespace lithonote {
namespace {

using namespace lithonote::ui;

class GridWindow : public TForm {
  public:
    GridWindow() : TForm(nullptr), Sheet(u"Sheet", 3, 2), Popup(u"Popup"), Commands(*this) {
        Name = u"GridWindow";
        ClientWidth = 234;
        ClientHeight = 288;
        Sheet.Align = TAlign::Client;
        Sheet.ColWidths = {20, 89, 95};
        Sheet.SetCell(1, 0, u"下端深度");
        Sheet.SetCell(2, 0, u"記号");
        Commands.Attach(Sheet, Popup, TDeleteRowPlace::Last);
        // The windows' cell checks reject some texts: here "no".
        Sheet.OnCellValidate = [this](TStringGrid& g, TGridCoord cell, std::u16string& value,
                                      bool& valid) {
            if (value == u"no") {
                value = Commands.Operations().EntryText();
                valid = false;
                return;
            }
            Commands.RecordCellEdit(g, cell, value);
        };
        Register(Sheet);
    }

    // Rows given as "depth|symbol" lines become the data rows, and the state undo returns to.
    void Load(const std::vector<std::pair<std::u16string, std::u16string>>& rows) {
        ResetRows(Sheet, static_cast<std::int32_t>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Sheet.SetCell(1, static_cast<std::int32_t>(i) + 1, rows[i].first);
            Sheet.SetCell(2, static_cast<std::int32_t>(i) + 1, rows[i].second);
        }
        Commands.Baseline(Sheet);
    }

    // Whether the context menu shows the item of the action.
    bool Shows(const TAction& action) const {
        for (const auto& item : Popup.Items.Items()) {
            if (item->Action == &action) {
                return item->IsVisible();
            }
        }
        return false;
    }

    TStringGrid Sheet;
    TPopupMenu Popup;
    TGridWindowCommands Commands;
    TGridUndoStack& Undo = Commands.UndoStack;
};

class GridOperations : public ::testing::Test {
  protected:
    void SetUp() override { window.Show(session); }
    void TearDown() override { EXPECT_FALSE(session.Stopped()) << session.Failure(); }
    // The data rows, one "depth|symbol" a line.
    std::string Rows() const { return testing::DataRowsText(grid); }
    std::pair<std::int32_t, std::int32_t> Cursor() const { return {grid.Col(), grid.Row()}; }
    bool Undo() { return window.Undo.Group()->Undo(); }

    TScriptSession session;
    GridWindow window;
    TStringGrid& grid = window.Sheet;
};

TEST_F(GridOperations, DeleteActsInsideAnOpenEditorAndOnSelectedCellsOtherwise) {
    window.Load({{u"1.25", u"◎"}, {u"2.00", u"○"}});
    session.Click(u"Sheet", 1, 1).Key(u"F2").Key(u"Home").Key(u"Delete").Run();
    EXPECT_EQ(LayoutLine(LayoutText(window), "InplaceEditor"),
              "editor InplaceEditor 1,1 text focused \".25\"");
    EXPECT_EQ(Rows(), "1.25|◎\n2.00|○\n");
    session.Key(u"Escape").Key(u"Shift+Down").Key(u"Shift+Right").Key(u"Delete").Run();
    EXPECT_EQ(Rows(), "|\n|\n");
    EXPECT_TRUE(Undo());
    EXPECT_EQ(Rows(), "1.25|◎\n2.00|○\n");
}

TEST_F(GridOperations, DeleteRowsNeverLosesTheLastDataRow) {
    window.Load({{u"1", u"a"}, {u"2", u"b"}, {u"3", u"c"}});
    // A click on the row header selects whole rows; the context menu there keeps them.
    session.Click(u"Sheet", 0, 1).Key(u"Shift+Down").Key(u"Shift+Down");
    session.Popup(u"Sheet", 0, 3, u"行削除").Run();
    EXPECT_EQ(Rows(), "|\n");
    EXPECT_TRUE(Undo());
    EXPECT_EQ(Rows(), "1|a\n2|b\n3|c\n");
    // A selection over some columns takes only its top row (the command as such: its menu item
    // is there only over the row header, where a click selects whole rows).
    session.Click(u"Sheet", 2, 1).Key(u"Shift+Down").Run();
    window.Commands.EditorDeleteRow.Execute();
    EXPECT_EQ(Rows(), "2|b\n3|c\n");
}

TEST_F(GridOperations, InsertPastedRowsCountsTheClipboardsLines) {
    window.Load({{u"1", u"a"}, {u"2", u"b"}});
    session.Click(u"Sheet", 1, 2).Run();
    session.Clipboard().SetText(u"5\t◎\r\n6\t○\r\n");
    session.Popup(u"Sheet", 0, 2, u"コピーした行の挿入").Run();
    EXPECT_EQ(Rows(), "1|a\n5|◎\n6|○\n2|b\n");
    session.Clipboard().SetText(u"");
    session.Popup(u"Sheet", 0, 2, u"コピーした行の挿入").Run();
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(window.Undo.Group()->Entries().size(), 1u);
}

TEST_F(GridOperations, APastedBlockRepeatsOverAWholeMultipleOfItsHeight) {
    struct Case {
        std::int32_t selected_rows;
        std::string rows;
    };
    for (const auto& c :
         {Case{6, "x|1\ny|2\nx|1\ny|2\nx|1\ny|2\n|\n"}, Case{5, "x|1\ny|2\n|\n|\n|\n|\n|\n"}}) {
        SCOPED_TRACE(c.selected_rows);
        window.Load(
            {{u"", u""}, {u"", u""}, {u"", u""}, {u"", u""}, {u"", u""}, {u"", u""}, {u"", u""}});
        session.Clipboard().SetText(u"x\t1\r\ny\t2\r\n");
        session.Click(u"Sheet", 1, 1).Key(u"Escape");
        for (std::int32_t i = 1; i < c.selected_rows; ++i) {
            session.Key(u"Shift+Down");
        }
        session.Key(u"Ctrl+V").Run();
        EXPECT_EQ(Rows(), c.rows);
    }
}

TEST_F(GridOperations, EnterInModeOneWalksTheRowAndAppendsAtTheEnd) {
    window.Load({{u"", u""}});
    session.Click(u"Sheet", 1, 1).Type(u"5").Key(u"Enter").Type(u"A").Key(u"Enter").Run();
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(Cursor(), std::make_pair(1, 2));
    session.Key(u"Shift+Enter").Run();  // on the first non-fixed column: stays
    EXPECT_EQ(Cursor(), std::make_pair(1, 2));
    session.Key(u"Up").Key(u"Right").Key(u"Shift+Enter").Run();
    EXPECT_EQ(Cursor(), std::make_pair(1, 1));
    session.Key(u"Down").Key(u"Down").Run();  // arrow down on the last row appends one
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(Cursor(), std::make_pair(1, 3));
    EXPECT_EQ(Rows(), "5|A\n|\n|\n");
}

TEST_F(GridOperations, UndoAfterEnterAppendedARowKeepsTheRow) {
    window.Load({{u"", u""}});
    session.Click(u"Sheet", 1, 1).Type(u"5").Key(u"Enter").Type(u"A").Key(u"Enter").Run();
    session.Type(u"9").Key(u"Tab").Run();
    EXPECT_EQ(Rows(), "5|A\n9|\n");
    EXPECT_TRUE(Undo());
    EXPECT_EQ(Rows(), "5|A\n|\n");
}

TEST_F(GridOperations, EnterInTheRowModesGoesDownAndAppendsOnTheLastRow) {
    struct Case {
        TEnterMode mode;
        std::int32_t col;  // of the cursor after each Enter
    };
    for (const auto& c :
         {Case{TEnterMode::NextRow, 2}, Case{TEnterMode::RememberedColumnThenNextRow, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        window.Load({{u"1", u"a"}, {u"2", u"b"}});
        TOstrelAdvStringGrid ops;
        ops.EnterMode = c.mode;
        grid.MoveTo(1, 1);
        ops.Enter(grid);  // the column the cursor came in on is remembered
        grid.MoveTo(2, 1);
        ops.KeyPress(grid, u'\r');
        EXPECT_EQ(Cursor(), std::make_pair(c.col, 2));
        ops.KeyPress(grid, u'\r');
        EXPECT_EQ(Cursor(), std::make_pair(c.col, 3));
        EXPECT_EQ(Rows(), "1|a\n2|b\n|\n");
        ops.KeyDown(grid, TKey::Enter, TShiftState::Shift);
        ops.KeyPress(grid, u'\r');
        EXPECT_EQ(Cursor(), std::make_pair(c.col, 2));
    }
}

TEST_F(GridOperations, RowHeaderClicksSwitchWholeRowSelectionOnAndOff) {
    window.Load({{u"1", u"a"}, {u"2", u"b"}});
    session.Move(u"Sheet", 0, 2).Click(u"Sheet", 0, 2).Run();
    EXPECT_TRUE(window.Commands.Operations().OverRowHeader());
    EXPECT_TRUE(window.Shows(window.Commands.EditorDeleteRow));
    EXPECT_FALSE(window.Shows(window.Commands.EditorCut));
    EXPECT_TRUE(grid.RowSelect);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 2, 2, 2}));
    EXPECT_EQ(Cursor(), std::make_pair(1, 2));
    session.Move(u"Sheet", 2, 1).Click(u"Sheet", 2, 1).Run();
    EXPECT_FALSE(window.Commands.Operations().OverRowHeader());
    EXPECT_FALSE(window.Shows(window.Commands.EditorDeleteRow));
    EXPECT_TRUE(window.Shows(window.Commands.EditorCut));
    EXPECT_FALSE(grid.RowSelect);
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 1, 2, 1}));
}

TEST_F(GridOperations, ARejectedEditGetsBackTheTextTheCellHadWhenEntered) {
    window.Load({{u"1.00", u"a"}});
    session.Click(u"Sheet", 1, 1).Type(u"no").Key(u"Tab").Run();
    EXPECT_EQ(Rows(), "1.00|a\n");
    EXPECT_TRUE(window.Undo.Group()->Entries().empty());
}

}  // namespace
}  // namespace lithonote
