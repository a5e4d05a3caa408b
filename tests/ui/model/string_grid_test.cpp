// The string grid as a person drives it through its form: the in-place editor, the cell check,
// keys that move the cursor, the clipboard, rows, merges and comments.
#include "ui/model/string_grid.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/utf8.h"
#include "tests/support/grid_rows_text.h"
#include "ui/model/layout_text.h"
#include "ui/script/script_session.h"

namespace lithonote::ui {
namespace {

// A 234 by 200 form holding a 3-column, 3-row grid that fills the client area, and an edit box;
// columns 20, 89 and 95 wide put the borders at 20, 109 and 204, and row 0 carries the headers.
class GridForm : public TForm {
  public:
    GridForm() : TForm(nullptr), Sheet(u"Sheet", 3, 3), NameEdit(u"NameEdit", 0, 0, 100) {
        Name = u"GridForm";
        ClientWidth = 234;
        ClientHeight = 200;
        Sheet.Align = TAlign::Client;
        Sheet.ColWidths = {20, 89, 95};
        Sheet.SetCell(1, 0, u"下端深度");
        Sheet.SetCell(2, 0, u"記号");
        // The grid comes first in tab order, so it holds the focus once the form is shown.
        Sheet.TabOrder = 0;
        NameEdit.TabOrder = 1;
        Register(Sheet);
        Register(NameEdit);
    }
    TStringGrid Sheet;
    TEdit NameEdit;
};

class GridSession : public ::testing::Test {
  protected:
    // Showing the form ties it to the session through which each test's clicks, keys and clipboard
    // are driven.
    void SetUp() override { form.Show(session); }
    // A session stops at its first failing action; tests that expect this set expect_stop, and all
    // others must end still running, printing the failure if not.
    void TearDown() override {
        if (!expect_stop) {
            EXPECT_FALSE(session.Stopped()) << session.Failure();
        }
    }
    // The data rows' cells, a row a line: "a|b".
    std::string Rows() const { return testing::DataRowsText(grid); }
    std::string EditorLine() { return LayoutLine(LayoutText(form), "InplaceEditor"); }

    // session is declared before form, so it is built first and destroyed last; grid refers to the
    // form's own grid.
    TScriptSession session;
    GridForm form;
    TStringGrid& grid = form.Sheet;
    bool expect_stop = false;
};

TEST_F(GridSession, TypingOpensTheEditorAndEnterStoresTheCheckedText) {
    std::vector<std::string> checked;
    // The check gets the cell and the edited text, may rewrite the text and may set valid to
    // false; for "-1" it rewrites the text to "old", and the cell ends up holding "old".
    grid.OnCellValidate = [&](TStringGrid&, TGridCoord cell, std::u16string& value, bool& valid) {
        checked.push_back(std::to_string(cell.Col) + "," + std::to_string(cell.Row) + ":" +
                          platform::ToUtf8(value));
        if (value == u"-1") {
            value = u"old";
            valid = false;
        }
    };
    // Typing 12, a backspace and 5 leaves 15 in the editor; Enter runs the check once and stores
    // that text.
    session.Click(u"Sheet", 1, 1).Type(u"12").Key(u"Backspace").Type(u"5").Key(u"Enter");
    session.Key(u"Down").Type(u"-1").Key(u"Enter").Run();
    EXPECT_EQ(Rows(), "15|\nold|\n");
    EXPECT_EQ(checked, (std::vector<std::string>{"1,1:15", "1,2:-1"}));
    // Passing through a cell is no edit: nothing more was checked.
    session.Key(u"Up").Key(u"Down").Run();
    EXPECT_EQ(checked.size(), 2u);
}

TEST_F(GridSession, AlwaysInEditModeTheFocusSitsInTheEditor) {
    grid.AlwaysShowEditor = true;
    int entered = 0, exited = 0;
    grid.OnEnter = [&](TControl&) { ++entered; };
    grid.OnExit = [&](TControl&) { ++exited; };
    // The grid had the focus when the form was shown, so this first click on NameEdit counts one
    // exit. The click into the grid counts one entry, and the final click away counts the second
    // exit, giving 1 and 2 below.
    session.Click(u"NameEdit").Click(u"Sheet", 2, 1).Run();
    EXPECT_EQ(EditorLine(), "editor InplaceEditor 2,1 text focused \"\"");
    EXPECT_EQ(form.ActiveControl(), &grid.Editor);
    // Shift+Home selects from the caret back to the start, one character, shown as sel 0+1.
    session.Type(u"◎").Key(u"Shift+Home").Run();
    EXPECT_EQ(EditorLine(), "editor InplaceEditor 2,1 text focused \"◎\" sel 0+1");
    session.Key(u"Escape").Run();  // back to the cell's text, still editing
    EXPECT_EQ(EditorLine(), "editor InplaceEditor 2,1 text focused \"\"");
    // Leaving the grid ends the edit; the editor stays shown over the cell.
    session.Type(u"○").Click(u"NameEdit").Run();
    EXPECT_EQ(grid.Cell(2, 1), u"○");
    // The cell holds the stored text, while the editor, no longer focused, still shows it
    // selected.
    EXPECT_EQ(EditorLine(), "editor InplaceEditor 2,1 text \"○\" sel 0+1");
    // Focus moving into the grid's editor and back is no entering or leaving of the grid.
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 2);
}

TEST_F(GridSession, DeleteInsideTheEditorActsOnItsText) {
    // Delete in the editor removes the character after the caret, which is "1" after Home; the
    // cell stays empty because nothing was stored yet.
    session.Click(u"Sheet", 1, 1).Type(u"1.25").Key(u"Home").Key(u"Delete").Run();
    EXPECT_EQ(EditorLine(), "editor InplaceEditor 1,1 text focused \".25\"");
    EXPECT_EQ(grid.Cell(1, 1), u"");
    grid.Editor.KeyDown(TKey::Delete, TShiftState::None);  // as a window's delete command sends it
    EXPECT_EQ(grid.Editor.Text, u"25");
}

TEST_F(GridSession, ArrowDownOnTheLastRowAppendsOneAndTabWraps) {
    grid.AppendRowOnArrowDown = true;
    grid.TabMovesCells = true;
    std::vector<std::int32_t> added;
    grid.OnAutoAddRow = [&](TStringGrid&, std::int32_t count) { added.push_back(count); };
    session.Click(u"Sheet", 1, 2).Key(u"Down").Run();
    EXPECT_EQ(grid.RowCount(), 4);
    // The event receives the new row count, 4, not the number of rows added.
    EXPECT_EQ(added, std::vector<std::int32_t>{4});
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(1, 3));
    session.Key(u"Tab").Key(u"Tab").Run();  // to column 2, then no further: the last cell
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(2, 3));
    session.Key(u"Up").Key(u"Tab").Run();  // from the row's last cell to the next row's first
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(1, 3));
    session.Key(u"Shift+Tab").Run();
    // Shift+Tab from the first data column wraps back to the last column of the row above.
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(2, 2));
}

TEST_F(GridSession, EditorKindsFilterTypingAndOfferTheirItems) {
    grid.AlwaysShowEditor = true;
    grid.OnGetEditorType = [](TStringGrid&, TGridCoord cell, TCellEditor& kind) {
        // Column 1 edits as a float and column 2 as a combo whose items come from the property
        // event.
        kind = cell.Col == 1 ? TCellEditor::Float : TCellEditor::Combo;
    };
    grid.OnGetEditorProp = [](TStringGrid&, TGridCoord cell, TInplaceEditor& e) {
        if (cell.Col == 2) {
            e.Items = {u"◎", u"○"};
        }
    };
    // The float editor drops the letter but keeps the spaces and both dots.
    session.Click(u"Sheet", 1, 1).Type(u" 1.2a.3 ").Key(u"Tab").Run();
    EXPECT_EQ(grid.Cell(1, 1), u" 1.2.3 ");  // the check, not the editor, rejects it
    session.Click(u"Sheet", 2, 1).Choose(u"Sheet", u"○").Key(u"Enter").Run();
    EXPECT_EQ(grid.Cell(2, 1), u"○");
    session.Click(u"Sheet", 2, 2).Choose(u"Sheet", u"×").Run();
    // Actions are numbered across the Runs of one session: Click, Type, Tab, Click, Choose, Enter
    // and Click make seven, so the Choose of an absent item is action 8.
    EXPECT_EQ(session.Failure(), "line 8: no item × in Sheet");
    expect_stop = true;
}

TEST_F(GridSession, ACellTheGridLacksStopsTheRunBeforeTheNextAction) {
    session.Click(u"Sheet", 1, 1).Type(u"7").Key(u"Enter").Run();
    // Row RowCount is one past the last row. The click fails as action 4, after the three actions
    // of the first Run, and the Type queued after it is dropped, so nothing is left pending.
    session.Click(u"Sheet", 1, grid.RowCount()).Type(u"9").Run();
    EXPECT_EQ(session.Failure(),
              "line 4: no cell 1 " + std::to_string(grid.RowCount()) + " in Sheet");
    EXPECT_EQ(grid.Cell(1, 1), u"7");
    EXPECT_EQ(session.Pending(), 0u);
    expect_stop = true;
}

TEST_F(GridSession, ACellBeyondTheColumnsStopsTheRunToo) {
    // Column ColCount is one past the last column, so the very first action fails.
    session.Move(u"Sheet", grid.ColCount(), 1).Run();
    EXPECT_EQ(session.Failure(),
              "line 1: no cell " + std::to_string(grid.ColCount()) + " 1 in Sheet");
    expect_stop = true;
}

TEST_F(GridSession, FloatColumnsShowTheirFormatRounded) {
    grid.OnGetFloatFormat = [](TStringGrid&, TGridCoord cell, bool& is_float,
                               std::u16string& format) {
        // The event marks only column 1 as float, formatted with two decimals.
        is_float = cell.Col == 1;
        format = u"0.00";
    };
    struct Case {
        std::u16string text, shown;
    };
    // 1.999 rounds up to 2.00 and 99.995 up to 100.00, -12.344 rounds to -12.34, and -0.001 shows
    // as 0.00 with no minus sign. A leading dot gains a zero, and empty text or text that does not
    // read as one number is shown as stored.
    for (const auto& c :
         {Case{u"3", u"3.00"}, Case{u"1.999", u"2.00"}, Case{u"-0.001", u"0.00"},
          Case{u"99.995", u"100.00"}, Case{u".5", u"0.50"}, Case{u"-12.344", u"-12.34"},
          Case{u"1.2.3", u"1.2.3"}, Case{u"", u""}, Case{u"abc", u"abc"}}) {
        grid.SetCell(1, 1, c.text);
        EXPECT_EQ(grid.DisplayText(1, 1), c.shown) << platform::ToUtf8(c.text);
    }
    grid.SetCell(2, 1, u"3");
    // Column 2 is not a float column, so its text is shown as stored.
    EXPECT_EQ(grid.DisplayText(2, 1), u"3");
}

TEST_F(GridSession, CopyAndPasteTheSelectionAsTabbedLines) {
    grid.SetRowCount(4);
    grid.SetCell(1, 1, u"1.00");
    grid.SetCell(2, 1, u"◎");
    grid.SetCell(1, 2, u"2.00");
    session.Click(u"Sheet", 1, 1).Key(u"Shift+Down").Key(u"Shift+Right").Run();
    // Clicking (1,1) and growing the selection by one row and one column selects columns 1 and 2
    // of rows 1 and 2.
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 2, 2}));
    grid.CopySelection();
    // Cells are joined by tabs and every row ends with CR LF, the last one too; the empty cell
    // (2,2) leaves a trailing tab.
    EXPECT_EQ(session.Clipboard().Text(), u"1.00\t◎\r\n2.00\t\r\n");

    std::vector<TGridRect> pasted;
    grid.OnClipboardPaste = [&](TStringGrid&, const TGridRect& r) { pasted.push_back(r); };
    // Windows line ends end rows and never reach a cell; columns beyond the grid are dropped,
    // missing rows are added.
    session.Clipboard().SetText(u"a\tb\tc\r\nd\r\n");
    session.Click(u"Sheet", 2, 3).Run();
    // Pasting at (2,3), "a" fills (2,3) while b and c fall past column 2. The line "d" needs row
    // 4, which the paste appends, so the grid grows from 4 to 5 rows and the event gets the cells
    // written, {2,3,2,4}.
    grid.PasteSelection();
    EXPECT_EQ(Rows(), "1.00|◎\n2.00|\n|a\n|d\n");
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(pasted, std::vector<TGridRect>{(TGridRect{2, 3, 2, 4})});
    grid.SetSelection({1, 1, 2, 1});
    // Cut puts row 1's two cells on the clipboard as one CR LF-ended line and empties them.
    grid.CutSelection();
    EXPECT_EQ(session.Clipboard().Text(), u"1.00\t◎\r\n");
    EXPECT_EQ(grid.Cell(1, 1), u"");
    session.Clipboard().SetText(u"");
    grid.PasteSelection();
    EXPECT_EQ(pasted.size(), 1u);  // nothing to paste
}

TEST_F(GridSession, AShiftClickEndsTheEditAndStretchesTheSelectionFromTheAnchor) {
    grid.SetRowCount(5);
    // A mouse press with Shift held, sent straight to the form rather than through the session.
    const auto shift_click = [&](std::int32_t col, std::int32_t row) {
        form.Perform({.kind = TInputKind::MouseDown,
                      .control = &grid,
                      .shift = TShiftState::Shift,
                      .col = col,
                      .row = row});
    };
    session.Click(u"Sheet", 2, 3).Type(u"5").Run();
    // The pending "5" is stored first; then the cursor moves to (1,1) and the selection spans from
    // the anchor (2,3) to it.
    shift_click(1, 1);
    EXPECT_FALSE(grid.Editing());
    EXPECT_EQ(grid.Cell(2, 3), u"5");
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(1, 1));
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 2, 3}));
    // The anchor stays where the plain click put it, for the keys as for the mouse.
    session.Key(u"Shift+Down").Run();
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 2, 2, 3}));
    grid.RowSelect = true;
    // With RowSelect the selection spans whole rows, from the anchor's row 3 to row 4.
    shift_click(1, 4);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 3, 2, 4}));
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(1, 4));
}

TEST_F(GridSession, RowsMergesAndCommentsMoveTogether) {
    grid.SetRowCount(5);
    for (std::int32_t row = 1; row < 5; ++row) {
        grid.SetCell(1, row, platform::FromUtf8(std::to_string(row)));
    }
    // Rows 3 and 4 are merged and (2,4) gets a comment. Inserting two blank rows at row 2 pushes
    // old rows 2 to 4 down to rows 4 to 6, taking the merge to rows 5 and 6 and the comment to
    // (2,6).
    grid.MergeCells(1, 3, 2, 2);
    grid.SetComment(2, 4, u"注", 0x0000FF);
    grid.InsertRows(2, 2);
    EXPECT_EQ(Rows(), "1|\n|\n|\n2|\n3|\n4|\n");
    EXPECT_EQ(grid.MergeInfo(1, 5).Kind, TMergeKind::First);
    EXPECT_EQ(grid.MergeInfo(1, 5).Width, 2);
    EXPECT_EQ(grid.MergeInfo(2, 6).Kind, TMergeKind::Covered);
    EXPECT_EQ(grid.Comment(2, 6), u"注");
    EXPECT_EQ(grid.CommentColour(2, 6), 0x0000FFu);
    EXPECT_EQ(grid.CommentColour(2, 5), kNoCommentColour);
    grid.RemoveRows(5, 1);  // a row of the merged range takes the range along
    EXPECT_EQ(grid.MergeInfo(1, 5).Kind, TMergeKind::None);
    // Seven rows after the insert, less the one removed, leave six, and the count still reads six
    // after this call.
    grid.RemoveRows(0, 99);  // never below one row
    EXPECT_EQ(grid.RowCount(), 6);
    // Only the non-fixed cells are cleared: the five data rows empty, while the header in row 0
    // stays.
    grid.ClearNormalCells();
    EXPECT_EQ(Rows(), "|\n|\n|\n|\n|\n");
    EXPECT_EQ(grid.Cell(1, 0), u"下端深度");
    // Reading outside the grid gives empty text, and the write below changes nothing.
    EXPECT_EQ(grid.Cell(9, 9), u"");
    grid.SetCell(9, 9, u"x");  // outside: nothing
}

TEST_F(GridSession, PointsAndCellsMeetAtTheColumnWidthsAndRowHeights) {
    // Column 2 starts at 20 + 89 = 109 and ends at 109 + 95 = 204; row 1 spans 22 to 44, rows
    // being 22 pixels high.
    EXPECT_EQ(grid.CellBounds(2, 1), (TGridRect{109, 22, 204, 44}));
    for (const auto& [col, row] : {std::pair{0, 0}, {1, 1}, {2, 2}}) {
        const TGridRect r = grid.CellBounds(col, row);
        EXPECT_EQ(grid.CellAt(r.Left, r.Top), (TGridCoord{col, row}));
        // Right and Bottom are exclusive, so the last pixel inside is one less.
        EXPECT_EQ(grid.CellAt(r.Right - 1, r.Bottom - 1), (TGridCoord{col, row}));
    }
    // x 204 is past the last column and y 66 is past row 2 (44 to 65), so both points miss every
    // cell.
    EXPECT_EQ(grid.CellAt(204, 10), (TGridCoord{-1, -1}));
    EXPECT_EQ(grid.CellAt(5, 66), (TGridCoord{-1, -1}));
    // A click by point lands where a click by cell does.
    form.Perform({.kind = TInputKind::MouseDown, .control = &grid, .x = 120, .y = 50});
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(2, 2));
}

TEST_F(GridSession, TheGridScrollsToFollowItsCursorAndPointsFollowTheScroll) {
    form.ClientHeight = 110;  // the header and four rows
    form.Realign();
    grid.SetRowCount(21);
    ASSERT_EQ(grid.VisibleRowCount(), 4);
    session.Click(u"Sheet", 1, 1);
    for (int i = 0; i < 5; ++i) {
        session.Key(u"Down");
    }
    session.Run();
    // Five Downs from row 1 reach row 6; with four rows shown, the view scrolls just enough to
    // show row 6 last, starting from row 3.
    EXPECT_EQ(grid.Row(), 6);
    EXPECT_EQ(grid.TopRow, 3);  // rows 3 to 6 shown
    EXPECT_EQ(grid.CellBounds(1, 3), (TGridRect{20, 22, 109, 44}));
    EXPECT_EQ(grid.CellBounds(1, 2).Bottom, 22);         // scrolled away, above the normal rows
    EXPECT_EQ(grid.CellAt(30, 10), (TGridCoord{1, 0}));  // the header stays
    EXPECT_EQ(grid.CellAt(30, 30), (TGridCoord{1, 3}));
    // The editor opens over the cell where it is shown now.
    session.Type(u"7").Run();
    EXPECT_EQ(grid.Editor.Top, 88);
    session.Key(u"Escape").Key(u"PageDown").Run();
    EXPECT_EQ(grid.TopRow, 17);
    session.Key(u"Shift+Up").Key(u"Shift+Up").Key(u"Shift+Up").Key(u"Shift+Up").Run();
    // Top row 16 after four steps up means the cursor stood at row 20 after PageDown and now
    // stands at 16, one row above the earlier view.
    EXPECT_EQ(grid.TopRow, 16);  // a growing selection is followed too
    session.Key(u"PageUp").Run();
    EXPECT_EQ(grid.TopRow, 1);
    grid.TopRow = 15;
    // Only rows 1 to 4 remain, and the top row is pulled back to 4, the last of them.
    grid.SetRowCount(5);  // fewer rows than were scrolled away
    EXPECT_EQ(grid.TopRow, 4);
}

TEST_F(GridSession, ScrollInputsMoveTheViewWithinItsEnds) {
    form.ClientHeight = 110;  // the header and four rows
    form.Realign();
    // Twenty data rows with four shown give a last top row of 20 - 4 + 1 = 17.
    grid.SetRowCount(21);  // rows 1 to 20: the last view starts at row 17
    grid.SetColCount(6);
    grid.ColWidths = {20, 89, 95, 64, 64, 64};  // 214 pixels beside the fixed column
    ASSERT_EQ(grid.LastTopRow(), 17);
    // The view beside the fixed column is 214 pixels wide. Columns 3, 4 and 5 take 192, and adding
    // column 2 (95) would exceed the view, so 3 is the last left column.
    ASSERT_EQ(grid.LastLeftCol(), 3);
    struct Case {
        const char* name;
        TScrollBy by;
        bool horizontal;
        std::int32_t index;
        std::int32_t from;  // the top row, or the left column when horizontal
        std::int32_t to;
    };
    constexpr std::int32_t kFar = std::numeric_limits<std::int32_t>::max();
    // A wheel notch moves three rows and a page the four rows shown, and every move is held
    // between 1 and 17, even for INT32_MAX notches. Sideways, a page moves by the columns shown
    // whole: from column 1, 89 + 95 = 184 fits in 214 but adding 64 does not, so a page moves two
    // columns, to 3.
    for (const auto& c : {
             Case{"a notch down is three rows", TScrollBy::Wheel, false, 1, 1, 4},
             Case{"a notch up", TScrollBy::Wheel, false, -1, 10, 7},
             Case{"the wheel stops at the last view", TScrollBy::Wheel, false, 100, 1, 17},
             Case{"and at the first row", TScrollBy::Wheel, false, -100, 5, 1},
             Case{"no number is too far", TScrollBy::Wheel, false, kFar, 1, 17},
             Case{"a line down", TScrollBy::Line, false, 1, 1, 2},
             Case{"a line up at the top stays", TScrollBy::Line, false, -1, 1, 1},
             Case{"a page is the rows shown", TScrollBy::Page, false, 1, 1, 5},
             Case{"two pages", TScrollBy::Page, false, 2, 1, 9},
             Case{"a page up", TScrollBy::Page, false, -1, 9, 5},
             Case{"a position", TScrollBy::Position, false, 12, 1, 12},
             Case{"a position past the end", TScrollBy::Position, false, 99, 1, 17},
             Case{"a position before the fixed rows", TScrollBy::Position, false, 0, 9, 1},
             Case{"a column right", TScrollBy::Line, true, 1, 1, 2},
             Case{"a page right is the columns shown whole", TScrollBy::Page, true, 1, 1, 3},
             Case{"columns stop where the last ones fill the view", TScrollBy::Line, true, 5, 1, 3},
             Case{"a notch left", TScrollBy::Wheel, true, -1, 3, 1},
             Case{"a column position", TScrollBy::Position, true, 2, 1, 2},
         }) {
        const auto scroll = [&](TScrollBy by, std::int32_t index) {
            form.Perform({.kind = TInputKind::Scroll,
                          .control = &grid,
                          .index = index,
                          .scroll_by = by,
                          .horizontal = c.horizontal});
        };
        // Each case starts with a Position scroll to `from` and is reset to 1 after, so no case
        // inherits a view; the other axis must stay at 1.
        scroll(TScrollBy::Position, c.from);
        scroll(c.by, c.index);
        EXPECT_EQ(c.horizontal ? grid.LeftCol : grid.TopRow, c.to) << c.name;
        EXPECT_EQ(c.horizontal ? grid.TopRow : grid.LeftCol, 1) << c.name;
        scroll(TScrollBy::Position, 1);
    }
    // Scrolling moves the view, not the cursor; the layout tells where the view starts.
    form.Perform({.kind = TInputKind::Scroll, .control = &grid, .index = 2});
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(1, 1));
    EXPECT_NE(LayoutLine(LayoutText(form), "Sheet").find(" top 7 left 1"), std::string::npos);
}

TEST_F(GridSession, TheEditorFollowsTheScrollAndHidesWhileItsCellIsAway) {
    form.ClientHeight = 110;
    form.Realign();
    grid.SetRowCount(21);
    session.Click(u"Sheet", 1, 2).Type(u"5").Run();
    // Inside the cell's grid lines; an unscrolled grid's layout does not tell the bounds.
    EXPECT_EQ(EditorLine(), "editor InplaceEditor 1,2 text focused \"5\"");
    // Left 20 and top 44 place the editor on cell (1,2); 88 by 21 is one pixel less than the
    // 89-wide column and the 22-high row.
    EXPECT_EQ((TGridRect{grid.Editor.Left, grid.Editor.Top, grid.Editor.Width, grid.Editor.Height}),
              (TGridRect{20, 44, 88, 21}));
    const auto lines = [&](std::int32_t count) {
        form.Perform({.kind = TInputKind::Scroll,
                      .control = &grid,
                      .index = count,
                      .scroll_by = TScrollBy::Line});
    };
    lines(1);
    // One line down puts row 2 at the top of the data rows, y 22, and the layout now tells the
    // bounds.
    EXPECT_EQ(EditorLine(), "editor InplaceEditor 1,2 text focused \"5\" at 20,22 88x21");
    lines(1);  // row 2 scrolled away above the view
    // Row 2 is above the view, so the editor is hidden but keeps the focus and its text.
    EXPECT_EQ(EditorLine(), "editor InplaceEditor 1,2 text focused \"5\" at 20,0 88x21 hidden");
    EXPECT_FALSE(grid.Editor.Visible);
    session.Type(u"6").Run();  // the edit goes on out of sight
    lines(-1);
    EXPECT_EQ(EditorLine(), "editor InplaceEditor 1,2 text focused \"56\" at 20,22 88x21");
    lines(-1);
    EXPECT_EQ(EditorLine(), "editor InplaceEditor 1,2 text focused \"56\"");
    EXPECT_TRUE(grid.Editor.Visible);
    // Back at the first view, the editor returns to the cell's unscrolled top, 44.
    EXPECT_EQ(grid.Editor.Top, 44);
    session.Key(u"Enter").Run();
    EXPECT_EQ(grid.Cell(1, 2), u"56");
}

TEST_F(GridSession, AColumnIsSizedByDraggingItsHeaderBorder) {
    struct Case {
        std::int32_t x, y;
        std::int32_t border;
    };
    // Columns 20, 89 and 95 wide: borders at 20, 109 and 204, in the header row only.
    for (const auto& c : {Case{109, 10, 1}, Case{106, 10, 1}, Case{112, 10, 1}, Case{113, 10, -1},
                          Case{20, 5, 0}, Case{204, 21, 2}, Case{109, 22, -1}, Case{60, 10, -1}}) {
        // A press counts within 3 pixels of a border: 106 and 112 hit border 1 at 109, while 113
        // misses. y 21 is still the header row and 22 is row 1, and x 60 is inside a column.
        grid.ColumnSizing = true;
        EXPECT_EQ(grid.ColumnBorderAt(c.x, c.y), c.border) << c.x << "," << c.y;
        grid.ColumnSizing = false;
        EXPECT_EQ(grid.ColumnBorderAt(c.x, c.y), -1);
    }
    grid.ColumnSizing = true;
    const auto mouse = [&](TInputKind kind, std::int32_t x, std::int32_t y) {
        form.Perform(
            {.kind = kind, .control = &grid, .button = TMouseButton::Left, .x = x, .y = y});
    };
    EXPECT_FALSE(grid.CapturesMouse());
    // Pressing at 108 grabs border 1; the new width is the pointer's x minus the column's left
    // edge, 150 - 20 = 130, whatever the pointer's y.
    mouse(TInputKind::MouseDown, 108, 10);
    EXPECT_TRUE(grid.SizingColumn());
    EXPECT_TRUE(grid.CapturesMouse());      // the drag keeps the mouse wherever it goes
    mouse(TInputKind::MouseMove, 150, 40);  // the drag goes on below the header
    EXPECT_EQ(grid.ColWidths, (std::vector<std::int32_t>{20, 130, 95}));
    mouse(TInputKind::MouseMove, 10, 40);  // never narrower than a few pixels
    // 10 - 20 is negative, so the width stops at 4.
    EXPECT_EQ(grid.ColWidths[1], 4);
    mouse(TInputKind::MouseMove, 90, 10);
    mouse(TInputKind::MouseUp, 90, 10);
    EXPECT_FALSE(grid.SizingColumn());
    EXPECT_FALSE(grid.CapturesMouse());
    // 90 - 20 = 70 is kept when the button is released.
    EXPECT_EQ(grid.ColWidths, (std::vector<std::int32_t>{20, 70, 95}));
    mouse(TInputKind::MouseMove, 150, 10);  // the drag has ended
    EXPECT_EQ(grid.ColWidths[1], 70);
    // A click inside a header cell selects as before, and sizes nothing.
    mouse(TInputKind::MouseDown, 50, 10);
    EXPECT_FALSE(grid.SizingColumn());
}

TEST_F(GridSession, TheSizingCursorShowsOverABorderThatCanBeDragged) {
    struct Case {
        std::int32_t x, y;
        bool sizing;
        TMouseCursor cursor;
    };
    grid.MouseCursor = TMouseCursor::HandPoint;  // what the grid's window set for elsewhere
    for (const auto& c :
         {Case{109, 10, true, TMouseCursor::SizeWE}, Case{109, 10, false, TMouseCursor::HandPoint},
          Case{60, 10, true, TMouseCursor::HandPoint},
          Case{109, 30, true, TMouseCursor::HandPoint}}) {
        grid.ColumnSizing = c.sizing;
        // The sizing cursor shows only over a header border with ColumnSizing on; everywhere else
        // the grid's own cursor stays.
        EXPECT_EQ(grid.CursorAt(c.x, c.y), c.cursor) << c.x << "," << c.y << " " << c.sizing;
    }
    // While a border is dragged the sizing cursor stays, wherever the pointer is.
    grid.ColumnSizing = true;
    // Pressing at x 20 in the header grabs border 0, the right edge of the fixed column.
    form.Perform({.kind = TInputKind::MouseDown, .control = &grid, .x = 20, .y = 5});
    EXPECT_EQ(grid.CursorAt(150, 80), TMouseCursor::SizeWE);
    form.Perform({.kind = TInputKind::MouseMove, .control = &grid, .x = 30, .y = 80});
    form.Perform({.kind = TInputKind::MouseUp, .control = &grid, .x = 30, .y = 80});
    // Released at x 30, column 0 becomes 30 - 0 = 30 wide.
    EXPECT_EQ(grid.ColWidths[0], 30);
    EXPECT_EQ(grid.CursorAt(150, 80), TMouseCursor::HandPoint);
    // Another control keeps the default cursor whatever the grid's cursor is.
    EXPECT_EQ(form.NameEdit.CursorAt(5, 5), TMouseCursor::Default);
}

TEST_F(GridSession, TheTopLeftCellSelectsAllAndTheSelectCellEventMayRefuse) {
    grid.SelectAllOnTopLeftClick = true;
    session.Click(u"Sheet", 0, 0).Run();
    // The top-left fixed cell selects every normal cell: columns 1 and 2 of rows 1 and 2.
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 2, 2}));
    // The event refuses every column-2 cell, so Right from (1,2) leaves the cursor where it was.
    grid.OnSelectCell = [](TStringGrid&, TGridCoord cell, bool& can) { can = cell.Col != 2; };
    session.Click(u"Sheet", 1, 2).Key(u"Right").Run();
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(1, 2));
    grid.RowSelect = true;
    // Up moves the cursor to row 1, and with RowSelect the selection covers all of that row.
    session.Key(u"Up").Run();
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 2, 1}));
}

}  // namespace
}  // namespace lithonote::ui
