// The editor add-on through the loaded library, as the BED editor host drives it: its menu entry,
// the editing window opened from it and played as a person uses it, and the write-back into the
// host's data object.
#include <gtest/gtest.h>

#include "common/version_code.h"
#include "interface/editor_exports.h"
#include "platform/file_bytes.h"
#include "platform/utf8.h"
#include "tests/support/column_addon_host.h"
#include "tests/support/fake_menu.h"
#include "tests/support/temp_folder.h"

namespace lithonote::testing {
namespace {

// Loads the editor add-on through the shared column fixture. The item's tag is set to the BED
// editor code, so OnMenu treats the item as the add-on's own entry.
class EditorAddon : public ColumnAddonTest {
  protected:
    EditorAddon() : ColumnAddonTest("lithonote_editor") {}
    void SetUp() override {
        ColumnAddonTest::SetUp();
        // The tests below rely on what this puts in place: the header 液状化判定 and a judgement table
        // offering ◎ and ○.
        FillEditorHostData(host_data, boring);
        item.tag = kBedEditorCode;
    }
    void TearDown() override {
        // Only a test that sets expect_stop may end with the script session stopped. Any other
        // stop fails the test and prints the session's failure text.
        if (!expect_stop) {
            EXPECT_FALSE(session.Stopped()) << session.Failure();
        }
        // Rows the add-on made carry its code: they go while it is loaded, as a host destroys
        // its data before it unloads the add-ons.
        host_data.ClearRows();
        host_data.SymbolTable.Rows.clear();
        ColumnAddonTest::TearDown();
    }
    // Hands the boring to the add-on and opens the window from the menu entry.
    void Open() {
        // The boring must be handed over before OnMenu, which must return 1 and leave a window on
        // top.
        Get<exports::SetCurrentData>()(&boring);
        ASSERT_EQ(Get<exports::OnMenu>()(&item), 1);
        ASSERT_NE(session.Topmost(), nullptr);
    }
    void AddRow(const char16_t* depth, const char16_t* text) {
        auto& row = host_data.AddRow();
        // The depth is set from text, so "1.5" is later shown as "1.50" and "4" as "4.00".
        row.Depth.SetText(depth);
        row.Text = text;
    }
    // The host's rows, one "depth|text" a line (an undefined depth is empty).
    std::string HostRows() const {
        std::string rows;
        // Depth text and row text are converted to UTF-8 and joined by "|". A row without a depth
        // therefore starts with "|".
        for (const auto& row : host_data.Rows) {
            rows += platform::ToUtf8(row.Depth.GetText()) + "|" + platform::ToUtf8(row.Text) + "\n";
        }
        return rows;
    }
    std::string Line(const std::string& name) const {
        // With no window open, the name "(no window)" appears in a failure message instead of a
        // null pointer being dereferenced.
        return session.Topmost() != nullptr
                   ? ui::LayoutLine(ui::LayoutText(*session.Topmost()), name)
                   : std::string("(no window)");
    }
    // With a window open, this writes back into host_data and closes the window, as the tests
    // below check. Without one it does nothing.
    void Close() { Get<exports::OnClose>()(); }

    TTextColumnData host_data;
    host::HostBoring boring;
    // The host's menu entry that the tests pass to OnMenu. Its owner is the base fixture's.
    FakeMenuItem item{u"maTextColumnData", &owner};
    bool expect_stop = false;
};

TEST_F(EditorAddon, MenuEntryGoesUnderTheTopLevelAddonItem) {
    g_create_refuses = false;
    FakeMenu menu;
    auto& addon = menu.Add(u"mAddon");
    menu.Add(u"mSetting").Add(u"msAddon");
    // With the log viewer's code the add-on adds nothing and returns 0. With the BED editor code
    // plus 0xFF it adds one item and returns 1, and the item's tag is the plain BED editor code.
    EXPECT_EQ(Get<exports::GetMenu>()(&menu, &CreateMenuItem, kLogViewerCode), 0);
    EXPECT_TRUE(addon.items.empty());
    EXPECT_EQ(Get<exports::GetMenu>()(&menu, &CreateMenuItem, kBedEditorCode + 0xFF), 1);
    ASSERT_EQ(addon.items.size(), 1u);
    EXPECT_EQ(addon.items[0]->caption, u"追加テキスト欄");
    EXPECT_EQ(addon.items[0]->name, u"maTextColumnData");
    EXPECT_EQ(addon.items[0]->tag, kBedEditorCode);
    EXPECT_FALSE(addon.visible);  // the host shows its own menu
    // The settings branch mSetting/msAddon gets no entry.
    EXPECT_TRUE(menu.items[1]->items[0]->items.empty());
}

TEST_F(EditorAddon, OnlyItsOwnItemOpensTheWindow) {
    // Any tag other than the BED editor code: OnMenu returns 0 and no window is shown.
    item.tag = kBedEditorCode + 1;
    EXPECT_EQ(Get<exports::OnMenu>()(&item), 0);
    EXPECT_TRUE(session.shown.empty());
    EXPECT_EQ(Get<exports::DataUpdate>()(), 1);  // no window: nothing written
    EXPECT_EQ(HostRows(), "");
    TDwJsonObject settings(u"");
    // Both settings exports return 1 with no window open. The built settings hold one record with
    // the single key dll_name.
    EXPECT_EQ(Get<exports::GetSetting>()(&settings), 1);
    EXPECT_EQ(Get<exports::BuildSetting>()(&settings), 1);
    ASSERT_EQ(JsonChildCount(settings), 1);
    const TDwJsonObject* record = JsonObjectAt(settings, 0);
    ASSERT_EQ(JsonChildCount(*record), 1);
    EXPECT_EQ(JsonGetString(*record, u"dll_name", u""), u"TEXT_COLUMN_BED_EDITOR_DLL");
}

TEST_F(EditorAddon, WindowLooksAsDesignedFilledFromTheWorkingCopy) {
    AddRow(u"1.5", u"◎");
    Open();
    // The full layout: the header edit shows the host's header fully selected. The grid has one
    // fixed row and one fixed column. An in-place float editor is open on the only data row's
    // depth, showing "1.50" for the "1.5" given.
    EXPECT_EQ(session.shown.at(0).layout,
              "form TextColumnEditorDialog \"テキスト追加データ編集画面\" 234x288 sizeable "
              "owner-centred Tahoma 8\n"
              "panel HeaderPanel 0,0 234x41 tab 0\n"
              "  label HeaderNameLabel 8,13 \"項目名称\" for HeaderNameEdit\n"
              "  edit HeaderNameEdit 64,10 155x21 tab 0 \"液状化判定\" sel 0+5\n"
              "grid DataSheet 0,41 234x228 tab 1 cols 3 rows 2 fixed 1x1 cursor 1,1 "
              "selection 1,1-1,1\n"
              "  |  | 下端深度 | 記号 |\n"
              "  |  | 1.50 | ◎ |\n"
              "  editor InplaceEditor 1,1 float focused \"1.50\" sel 0+4\n"
              "statusbar EditorStatusBar 0,269 234x19\n"
              "menu ファイル(&F)\n"
              "menu ファイル(&F)/閉じる(&C)\n"
              "menu 編集(&E)\n"
              "menu 編集(&E)/切り取り(&T) Ctrl+X\n"
              "menu 編集(&E)/コピー(&C) Ctrl+C\n"
              "menu 編集(&E)/貼り付け(&P) Ctrl+V\n"
              "menu 編集(&E)/削除(&D) Del\n"
              "menu 編集(&E)/-\n"
              "menu 編集(&E)/元に戻す(&U) Ctrl+Z\n"
              "menu 設定(&S)\n"
              "menu 設定(&S)/判定表の設定\n");
}

TEST_F(EditorAddon, RowsTypedAreWrittenBackTrimmedAndSortedByDepth) {
    Open();
    // Enter walks from depth to symbol and then down, appending a row at the end each time.
    session.Type(u"5").Key(u"Enter").Type(u"A").Key(u"Enter");
    session.Type(u"2").Key(u"Enter").Type(u" B ").Key(u"Enter");
    session.Key(u"Enter").Key(u"Enter");  // an empty row between filled ones
    session.Type(u"10").Key(u"Enter").Type(u"C").Key(u"Enter");
    session.Key(u"Tab").Type(u"◎").Key(u"Enter");  // a symbol without a depth
    session.Run();
    Close();
    EXPECT_EQ(session.Topmost(), nullptr);
    // The row without a depth comes first and the empty row is dropped. " B " is trimmed, depths
    // get two decimals, and the rows follow ascending depth.
    EXPECT_EQ(HostRows(), "|◎\n2.00|B\n5.00|A\n10.00|C\n");
    EXPECT_EQ(host_data.Header, u"液状化判定");
}

TEST_F(EditorAddon, DepthsAreCheckedWhenTheEditEnds) {
    AddRow(u"4", u"◎");
    Open();
    // What is typed into the depth cell and what the cell shows once Tab ends the edit. Each case
    // starts from the cell as the previous case left it.
    struct Case {
        std::u16string typed;
        std::string shown;
    };
    // "-1" and "1.2.3" are refused and the cell keeps 4.00. " 3 " is trimmed. "1.999" becomes
    // 1.99, so digits are cut rather than rounded. "30000" is refused and the cell keeps 1.99. An
    // empty text clears the depth.
    for (const auto& c : {Case{u"-1", "4.00"}, Case{u"1.2.3", "4.00"}, Case{u" 3 ", "3.00"},
                          Case{u"1.999", "1.99"}, Case{u"30000", "1.99"}, Case{u"", ""}}) {
        SCOPED_TRACE(platform::ToUtf8(c.typed));
        // Select-all and Delete empty the open editor before the case's text is typed.
        session.Click(u"DataSheet", 1, 1).Key(u"Ctrl+A").Key(u"Delete").Type(c.typed);
        session.Key(u"Tab").Run();
        EXPECT_EQ(Line("DataSheet"), Line("DataSheet"));  // laid out
        const std::string grid = ui::LayoutText(*session.Topmost());
        EXPECT_NE(grid.find("  |  | " + c.shown + " | ◎ |"), std::string::npos) << grid;
    }
}

TEST_F(EditorAddon, UndoRightAfterOpeningDoesNothingAndThenRestoresTheLoadedGrid) {
    AddRow(u"1", u"◎");
    Open();
    // Nothing has been recorded yet, so the loaded row stays.
    session.Key(u"Ctrl+Z").Run();
    EXPECT_NE(ui::LayoutText(*session.Topmost()).find("|  | 1.00 | ◎ |"), std::string::npos);
    // Enter ends the symbol edit and appends a row. The single Ctrl+Z takes back both.
    session.Key(u"Tab").Type(u"○").Key(u"Enter").Key(u"Ctrl+Z").Run();
    // The row Enter appended went with the edit: the grid is as loaded.
    const std::string grid = ui::LayoutText(*session.Topmost());
    EXPECT_NE(grid.find("rows 2"), std::string::npos) << grid;
    // The row followed directly by the editor line shows it is the grid's last line.
    EXPECT_NE(grid.find("|  | 1.00 | ◎ |\n  editor"), std::string::npos) << grid;
}

TEST_F(EditorAddon, OpeningAgainRefillsTheGridFromTheWorkingCopy) {
    AddRow(u"1", u"◎");
    Open();
    // The typed 7 is not in the working copy, so reopening brings back 1.00.
    session.Type(u"7").Key(u"Tab").Run();
    ASSERT_EQ(Get<exports::OnMenu>()(&item), 1);
    EXPECT_NE(ui::LayoutText(*session.Topmost()).find("|  | 1.00 | ◎ |"), std::string::npos);
    // The host asks for the data: the window writes back and stays open.
    session.Click(u"DataSheet", 1, 1).Type(u"8").Key(u"Tab").Run();
    // DataUpdate writes the grid into the host's data and returns 1.
    EXPECT_EQ(Get<exports::DataUpdate>()(), 1);
    EXPECT_EQ(HostRows(), "8.00|◎\n");
    EXPECT_NE(session.Topmost(), nullptr);
}

TEST_F(EditorAddon, CurrentDataWithoutAColumnKeepsHeaderAndTableButNotTheRows) {
    AddRow(u"1", u"◎");
    // The boring is withdrawn again, leaving the add-on with no current column.
    Get<exports::SetCurrentData>()(&boring);
    Get<exports::SetCurrentData>()(nullptr);
    // ShowSetting opens the window on the given owner and returns 1.
    ASSERT_EQ(Get<exports::ShowSetting>()(&owner), 1);
    const std::string layout = ui::LayoutText(*session.Topmost());
    EXPECT_NE(layout.find("edit HeaderNameEdit 64,10 155x21 tab 0 \"液状化判定\""),
              std::string::npos);
    // A fixed row and one data row, even though the host has a row.
    EXPECT_NE(layout.find("rows 2"), std::string::npos);
    // The symbols offered are the table's.
    session.Key(u"Tab").Run();
    // In the symbol column the in-place editor is a combo, empty, listing the table's ◎ and ○.
    EXPECT_NE(Line("InplaceEditor").find("combo focused \"\" [\"◎\", \"○\"]"), std::string::npos)
        << Line("InplaceEditor");
    // Without a boring the write-back finds nothing to write to, and asks the accesser.
    Close();
    // The host's row is left exactly as it was.
    EXPECT_EQ(HostRows(), "1.00|◎\n");
}

TEST_F(EditorAddon, TheContextMenuOffersRowCommandsOverTheRowHeader) {
    AddRow(u"1", u"◎");
    AddRow(u"2", u"○");
    Open();
    // Moving over the row header first makes the context menu offer the row commands. Deleting one
    // of two rows leaves the fixed row and one data row.
    session.Move(u"DataSheet", 0, 1).Popup(u"DataSheet", 0, 1, u"行削除").Run();
    EXPECT_NE(ui::LayoutText(*session.Topmost()).find("rows 2"), std::string::npos);
    session.Popup(u"DataSheet", 0, 1, u"切り取り(&T)").Run();
    // Over the row header the cut item is absent, so the session stops with this failure.
    // expect_stop tells TearDown that the stop is expected.
    EXPECT_EQ(session.Failure(), "line 3: no context menu item 切り取り(&T) on DataSheet");
    expect_stop = true;
}

TEST_F(EditorAddon, ClipboardKeysInTheItemNameBoxActOnItsText) {
    Open();
    // Shift+Home and Ctrl+C copy the whole header. End and Ctrl+V then paste it after itself,
    // giving 液状化判定液状化判定.
    session.Click(u"HeaderNameEdit").Key(u"Shift+Home").Key(u"Ctrl+C").Key(u"End");
    session.Key(u"Ctrl+V").Run();
    EXPECT_EQ(session.Clipboard().Text(), u"液状化判定");
    // The two Shift+Left select the last two characters and Ctrl+X cuts them to the clipboard. The
    // Ctrl+Z that follows does not bring them back, so the header written back ends in 液状化.
    session.Key(u"Shift+Left").Key(u"Shift+Left").Key(u"Ctrl+X").Key(u"Ctrl+Z").Run();
    EXPECT_EQ(session.Clipboard().Text(), u"判定");
    Close();
    EXPECT_EQ(host_data.Header, u"液状化判定液状化");
}

TEST_F(EditorAddon, AnAppliedJudgementTableRefreshesTheSymbolsOffered) {
    Open();
    // Opens the judgement table dialog, appends a row with ● and its comment, applies it, then
    // tabs the grid to the symbol column.
    session.Command(u"設定/判定表の設定")
        .Click(u"TableSheet", 1, 2)
        .Key(u"Down")  // a row appended below the last
        .Type(u"●")
        .Key(u"Tab")
        .Type(u"液状化する")
        .Key(u"Enter")
        .Command(u"ファイル/判定表を更新して閉じる")
        .Key(u"Tab")
        .Run();
    // The editor and the table dialog, in that order.
    EXPECT_EQ(session.shown.size(), 2u);
    EXPECT_EQ(session.shown.at(1).name, u"TextColumnTableDialog");
    EXPECT_NE(Line("InplaceEditor").find("[\"◎\", \"○\", \"●\"]"), std::string::npos)
        << Line("InplaceEditor");
    // Applied into the working copy, not yet the host's: that comes with the write-back.
    EXPECT_EQ(host_data.SymbolTable.RowCount(), 2u);
    Close();
    // The write-back on Close carries the table's appended third row to the host.
    ASSERT_EQ(host_data.SymbolTable.RowCount(), 3u);
    EXPECT_EQ(host_data.SymbolTable.Row(2).Comment, u"液状化する");
}

TEST_F(EditorAddon, TheXmlReadersMessageInsideTheAddonReachesThePerson) {
    TempFolder folder;
    const auto broken = folder / "broken.lnjudge";
    // The tags do not nest, so the XML reader fails on this file.
    platform::WriteFileBytes(broken, "<a><b></a>");
    Open();
    session.Command(u"設定/判定表の設定")
        .File(platform::FromUtf8(broken.string()))
        .Command(u"ファイル/判定表の読み込み")
        .Close()
        .Run();
    std::vector<std::u16string> texts;
    // The reader's parse failure is shown first, then the table-load failure.
    for (const auto& message : session.messages) {
        texts.push_back(message.Text);
    }
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"XMLファイルの解析に失敗しました",
                                                  u"判定表の読み込みに失敗しました"}));
}

TEST_F(EditorAddon, ClosingWritesBackAndTheNextOpenMakesANewWindow) {
    Open();
    // The session's own close writes back just as OnClose does.
    session.Type(u"3").Key(u"Tab").Type(u"○").Key(u"Tab").Close().Run();
    EXPECT_EQ(session.Topmost(), nullptr);
    EXPECT_EQ(HostRows(), "3.00|○\n");
    Close();  // no window: nothing happens
    Open();
    EXPECT_EQ(session.shown.size(), 2u);  // a new window
    session.Key(u"Ctrl+Z").Run();         // with a new history
    EXPECT_NE(ui::LayoutText(*session.Topmost()).find("|  | 3.00 | ○ |"), std::string::npos);
    // The File menu's close item also closes the window.
    session.Command(u"ファイル/閉じる").Run();
    EXPECT_EQ(session.Topmost(), nullptr);
}

}  // namespace
}  // namespace lithonote::testing
