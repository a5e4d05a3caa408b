// The judgement table window in sessions a person has with it: opened from its owner's menu
// command as the editor window opens it, driven through the script session.
#include "editor/text_column_table_dialog.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/symbol_table_file.h"
#include "platform/file_bytes.h"
#include "platform/text_encoding.h"
#include "platform/utf8.h"
#include "tests/support/grid_rows_text.h"
#include "tests/support/symbol_tables.h"
#include "tests/support/temp_folder.h"
#include "ui/model/layout_text.h"
#include "ui/script/script_session.h"
#include "util/xml/xml_file.h"

namespace lithonote {
namespace {

using namespace lithonote::ui;
using platform::MessageBoxResult;
using testing::SymbolTable;
using testing::TempFolder;

// Only its address matters: the owner window is built with it, and LooksAsDesigned checks that the
// table window reports this same address as its owner window.
int host_window = 0;

// "symbol|comment" a line.
std::string RowsOf(const TtcSymbolCommentTable& table) {
    // Rows come out in table order, each as Symbol, "|", Comment and a newline, so an empty table
    // gives "" and a row with both fields empty gives "|\n".
    std::string rows;
    for (const auto& row : table.Rows) {
        rows += platform::ToUtf8(row.Symbol) + "|" + platform::ToUtf8(row.Comment) + "\n";
    }
    return rows;
}

// The grid goes through the shared DataRowsText helper so that a grid look and a table compare as
// the same "symbol|comment" lines; a grid holding only its one blank data row gives "|\n".
std::string RowsOf(const TStringGrid& grid) {
    return testing::DataRowsText(grid);
}

// The context menu's items as shown: caption and shortcut, hidden ones marked.
std::string PopupOf(const TPopupMenu& popup) {
    // A shortcut is added after a space only when it is non-empty, so separators and the row
    // commands show bare captions; an invisible item keeps its line with " hidden" instead of
    // being dropped, so the text always has one line per menu item.
    std::string lines;
    for (const auto& item : popup.Items.Items()) {
        lines += platform::ToUtf8(item->ShownCaption());
        if (const auto shortcut = item->ShownShortCut(); !shortcut.Empty()) {
            lines += ' ';
            lines += platform::ToUtf8(ShortCutText(shortcut));
        }
        lines += item->IsVisible() ? "\n" : " hidden\n";
    }
    return lines;
}

// The context menu away from the row header.
constexpr char kCellCommands[] =
    "切り取り(&T) Ctrl+X\n"
    "コピー(&C) Ctrl+C\n"
    "貼り付け(&P) Ctrl+V\n"
    "削除(&D) Del\n"
    "行挿入 hidden\n"
    "行コピー hidden\n"
    "コピーした行の挿入 hidden\n"
    "行削除 hidden\n"
    "-\n"
    "元に戻す(&U) Ctrl+Z\n";

// The editor window's part in it: a menu command that edits the table in the window.
class OwnerWindow : public TForm {
  public:
    // The action goes into both the action list and the "設定(&S)" menu, which is how the fixture's
    // path "設定/判定表の設定" reaches it. The table is held by reference, so it must outlive the window;
    // the fixture keeps this rule by declaring its table before its owner.
    explicit OwnerWindow(TtcSymbolCommentTable& table)
        : TForm(&host_window),
          SetupTable(u"msSetupTable", u"判定表の設定"),
          OwnerMenu(u"OwnerMenu") {
        Name = u"OwnerWindow";
        Actions.Add(SetupTable);
        OwnerMenu.Items.Add(u"設定(&S)").Add(SetupTable);
        Menu = &OwnerMenu;
        // Each execution opens the table window modally on the shared table and appends
        // EditSymbolTable's result, so the last element always belongs to the latest opening.
        SetupTable.OnExecute = [this, &table](TAction&) {
            Applied.push_back(EditSymbolTable(*this, table));
        };
    }

    TAction SetupTable;
    TMainMenu OwnerMenu;
    // One result for each time the window was opened.
    std::vector<bool> Applied;
};

// What the window showed at one point of the session.
struct Look {
    // rows is the grid as RowsOf(TStringGrid) prints it, and popup is the context menu as PopupOf
    // prints it.
    std::string rows;
    std::string popup;
    // These are the file name and starting folder of each file dialog at the moment of the look,
    // so a test can see where the next open or save will start.
    std::u16string open_name, open_folder, save_name, save_folder;
};

class TableWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // The script word snapshots whichever window is topmost when it runs. If that window is
        // not the table window, it fails the session with a reason, so a look that runs after the
        // window has closed stops the run and TearDown reports it.
        session.AddWord("look", [this](const std::u16string&, std::string& reason) {
            auto* dialog = dynamic_cast<TTextColumnTableDialog*>(session.Topmost());
            if (dialog == nullptr) {
                reason = "the table window is not open";
                return false;
            }
            looks.push_back({RowsOf(dialog->TableSheet), PopupOf(dialog->TablePopupMenu),
                             dialog->OpenTableDialog.FileName, dialog->OpenTableDialog.InitialDir,
                             dialog->SaveTableDialog.FileName, dialog->SaveTableDialog.InitialDir});
            return true;
        });
        // The owner is shown through the session so that its menu command can be driven by path
        // and so that it becomes the first entry in session.shown.
        owner.Show(session);
    }
    // Every test ends by requiring an unstopped session, and a failed look or a failed script step
    // shows up here with the session's failure text.
    void TearDown() override { EXPECT_FALSE(session.Stopped()) << session.Failure(); }

    // The returned session lets steps chain; nothing runs until Run plays the queued steps in
    // order, so looks fill in the same order they were queued.
    TScriptSession& Open() { return session.Command(u"設定/判定表の設定"); }
    // Queues a look at the open window.
    void LookAtIt() { session.Load("look"); }
    // This closes the window through the command that writes the grid back into the table, after
    // which EditSymbolTable returns true.
    TScriptSession& Apply() { return session.Command(u"ファイル/判定表を更新して閉じる"); }
    // Only the texts are kept, in the order the message boxes were shown; tests that need a box's
    // kind read session.messages directly.
    std::vector<std::u16string> Messages() const {
        std::vector<std::u16string> texts;
        for (const auto& message : session.messages) {
            texts.push_back(message.Text);
        }
        return texts;
    }
    static std::u16string Path(const std::filesystem::path& path) { return path.u16string(); }

    TScriptSession session;
    TtcSymbolCommentTable table;
    // This must stay below table, because the owner's constructor binds a reference to it.
    OwnerWindow owner{table};
    std::vector<Look> looks;
};

TEST_F(TableWindow, LooksAsDesigned) {
    table = SymbolTable({{u"Ks", u"黒色の軟弱な粘土"}, {u"As", u"砂質シルト"}});
    Open().Run();
    // Index 0 is the owner shown in SetUp, and index 1 is the table window opened by the menu
    // command.
    ASSERT_EQ(session.shown.size(), 2u);
    EXPECT_EQ(session.shown[1].owner_window, &host_window);
    // The grid has three columns (row header, symbol, description) and one header row plus the two
    // table rows; the cursor starts on the first symbol cell with the in-place editor showing it
    // fully selected.
    EXPECT_EQ(session.shown[1].layout,
              "form TextColumnTableDialog \"判定表編集画面\" 501x238 sizeable owner-centred "
              "Tahoma 8\n"
              "grid TableSheet 0,0 501x238 tab 0 cols 3 rows 3 fixed 1x1 cursor 1,1 selection "
              "1,1-1,1\n"
              "  |  | 記号 | 説明 |\n"
              "  |  | Ks | 黒色の軟弱な粘土 |\n"
              "  |  | As | 砂質シルト |\n"
              "  editor InplaceEditor 1,1 text focused \"Ks\" sel 0+2\n"
              "menu ファイル(&F)\n"
              "menu ファイル(&F)/初期化(&N)\n"
              "menu ファイル(&F)/判定表の読み込み(&L)\n"
              "menu ファイル(&F)/判定表の保存(&S)\n"
              "menu ファイル(&F)/-\n"
              "menu ファイル(&F)/判定表を更新して閉じる(&A)\n"
              "menu ファイル(&F)/キャンセルして閉じる(&C)\n"
              "menu 編集(&E)\n"
              "menu 編集(&E)/切り取り(&T) Ctrl+X\n"
              "menu 編集(&E)/コピー(&C) Ctrl+C\n"
              "menu 編集(&E)/貼り付け(&P) Ctrl+V\n"
              "menu 編集(&E)/削除(&D) Del\n"
              "menu 編集(&E)/-\n"
              "menu 編集(&E)/元に戻す(&U) Ctrl+Z\n");
    // Nothing was done: the window closed by its close box.
    EXPECT_EQ(owner.Applied, std::vector<bool>{false});
}

TEST_F(TableWindow, GridCommandsAndFileDialogsAreSetUp) {
    // Built directly and never shown, so only the state set up at construction is checked.
    TTextColumnTableDialog dialog(owner);
    const TStringGrid& grid = dialog.TableSheet;
    EXPECT_EQ(grid.ColWidths, (std::vector<std::int32_t>{20, 87, 374}));
    EXPECT_FALSE(grid.HeaderFont.Bold);
    EXPECT_TRUE(grid.ActiveCellFont.Bold);
    EXPECT_EQ(grid.Font.Name, u"MS UI Gothic");
    EXPECT_EQ(grid.Font.Height, 13);
    EXPECT_TRUE(grid.AlwaysShowEditor && grid.TabMovesCells && grid.AppendRowOnArrowDown &&
                grid.SelectAllOnTopLeftClick);
    EXPECT_FALSE(grid.AllowCtrlEnter);
    // Enter moves the cursor to the next column rather than the next row.
    EXPECT_EQ(dialog.Commands.Operations().EnterMode, TEnterMode::NextColumn);

    struct Command {
        const char16_t* name;
        const char* shortcut;
        const char16_t* hint;
        const char16_t* category;
    };
    // Only the five clipboard and undo commands carry shortcuts and hints; the row insert action
    // has a category but no hint, and the two file commands have neither.
    for (const Command& c : {
             Command{u"EditorCut", "Ctrl+X",
                     u"切り取り|選択部分を切り取ってクリップボードに入れます", u"編集"},
             Command{u"EditorCopy", "Ctrl+C",
                     u"コピー|選択部分をコピーしてクリップボードに入れます", u"編集"},
             Command{u"EditorPaste", "Ctrl+V", u"貼り付け|クリップボードの内容を挿入します",
                     u"編集"},
             Command{u"EditorDelete", "Del", u"削除|選択部分を消去します", u"編集"},
             Command{u"EditorUndo", "Ctrl+Z", u"元に戻す|直前の操作を元に戻します", u"編集"},
             Command{u"EditorInsertRow", "", u"", u"編集"},
             Command{u"mNew", "", u"", u""},
             Command{u"mfApplyClose", "", u"", u""},
         }) {
        SCOPED_TRACE(platform::ToUtf8(c.name));
        const TAction* action = dialog.Actions.Find(c.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(platform::ToUtf8(ShortCutText(action->ShortCut)), c.shortcut);
        EXPECT_EQ(action->Hint, c.hint);
        EXPECT_EQ(action->Category, c.category);
    }
    // A freshly built window shows the cell commands, with the four row commands hidden.
    EXPECT_EQ(PopupOf(dialog.TablePopupMenu), kCellCommands);

    for (const TFileDialog* file : {&dialog.OpenTableDialog, &dialog.SaveTableDialog}) {
        EXPECT_EQ(file->Filter, u"判定表(*.lnjudge)|*.lnjudge|全てのファイル(*.*)|*.*");
        EXPECT_EQ(file->DefaultExt, u"lnjudge");
    }
    EXPECT_EQ(dialog.OpenTableDialog.Kind, TFileDialogKind::Open);
    // Reading requires an existing file, while saving requires an existing folder and asks before
    // overwriting.
    EXPECT_EQ(dialog.OpenTableDialog.Options, kFileMustExist | kHideReadOnly | kEnableSizing);
    EXPECT_EQ(dialog.SaveTableDialog.Kind, TFileDialogKind::Save);
    EXPECT_EQ(dialog.SaveTableDialog.Options,
              kOverwritePrompt | kPathMustExist | kHideReadOnly | kEnableSizing);
}

TEST_F(TableWindow, DataRowsAreBandedByColumn) {
    TTextColumnTableDialog dialog(owner);
    dialog.Load(SymbolTable({{u"a", u""}, {u"b", u""}}));
    TStringGrid& grid = dialog.TableSheet;
    // Within each column, rows 1 and 2 get different colours, and column 1's pair differs from
    // column 2's pair.
    EXPECT_EQ(grid.CellColour(1, 1), 0xE8F8F8u);
    EXPECT_EQ(grid.CellColour(1, 2), 0xF8FFFFu);
    EXPECT_EQ(grid.CellColour(2, 1), 0xF8F8F8u);
    EXPECT_EQ(grid.CellColour(2, 2), 0xFEFEFEu);
    // Row header and header row keep the grid's own.
    EXPECT_EQ(grid.CellColour(0, 1), TStringGrid(u"g", 3, 2).CellColour(0, 1));
    EXPECT_EQ(grid.CellColour(1, 0), TStringGrid(u"g", 3, 2).CellColour(1, 0));
    THorizontalAlign horizontal;
    TVerticalAlign vertical;
    // The header cell is centred, while data cells are left-aligned.
    grid.Alignment(1, 0, horizontal, vertical);
    EXPECT_EQ(horizontal, THorizontalAlign::Centre);
    grid.Alignment(1, 1, horizontal, vertical);
    EXPECT_EQ(horizontal, THorizontalAlign::Left);
}

TEST_F(TableWindow, TwoRowsAreSavedAndReadBackTrimmed) {
    TempFolder folder;
    const auto file = folder / "table.lnjudge";
    // The second row arrives by the clipboard, which no cell check sees.
    session.Clipboard().SetText(u" As \t 砂質シルト \r\n");
    // Typed cells are trimmed when the cursor leaves them, so looks[0] has "Ks", while the pasted
    // row arrives with its spaces intact.
    Open().Click(u"TableSheet", 1, 1).Type(u" Ks ").Key(u"Tab").Type(u"  黒色の粘土 ");
    session.Key(u"Enter").Key(u"Shift+Up").Key(u"Shift+Down").Key(u"Ctrl+V");
    session.File(Path(file)).Command(u"ファイル/判定表の保存");
    LookAtIt();
    // The queued Yes answers the confirmation that initialising shows, which is the only message
    // box in this test.
    session.Answer(MessageBoxResult::Yes).Command(u"ファイル/初期化");
    session.File(Path(file)).Command(u"ファイル/判定表の読み込み");
    LookAtIt();
    Apply().Run();
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks[0].rows, "Ks|黒色の粘土\n As | 砂質シルト \n");
    // Saving a file and reading it back gives trimmed cells for every row, including the pasted
    // one.
    EXPECT_EQ(looks[1].rows, "Ks|黒色の粘土\nAs|砂質シルト\n");
    TtcSymbolCommentTable saved;
    ASSERT_TRUE(LoadSymbolTableFile(file, saved));
    EXPECT_EQ(RowsOf(saved), "Ks|黒色の粘土\nAs|砂質シルト\n");
    EXPECT_EQ(owner.Applied, std::vector<bool>{true});
    EXPECT_EQ(RowsOf(table), "Ks|黒色の粘土\nAs|砂質シルト\n");
    EXPECT_EQ(Messages(), std::vector<std::u16string>{u"判定表を初期化します"});
}

TEST_F(TableWindow, TheCloseBoxAndCancelLeaveTheTableUnchanged) {
    // The owner and session persist across both passes, so the table is reset each time and only
    // the last Applied entry is checked.
    for (const char16_t* close : {u"close box", u"キャンセルして閉じる"}) {
        SCOPED_TRACE(platform::ToUtf8(close));
        table = SymbolTable({{u"A", u"a"}});
        Open().Click(u"TableSheet", 1, 1).Type(u"B").Key(u"Tab").Type(u"b").Key(u"Down");
        if (std::u16string_view(close) == u"close box") {
            session.Close();
        } else {
            session.Command(std::u16string(u"ファイル/") + close);
        }
        session.Run();
        EXPECT_EQ(owner.Applied.back(), false);
        EXPECT_EQ(RowsOf(table), "A|a\n");
    }
}

TEST_F(TableWindow, InitialiseAsksFirst) {
    struct Case {
        MessageBoxResult answer;
        std::string rows;
        std::string table;
    };
    // A Yes answer leaves one blank row, which applies as an empty table; a No answer keeps both
    // rows, including B with its empty description.
    for (const Case& c : {Case{MessageBoxResult::Yes, "|\n", ""},
                          Case{MessageBoxResult::No, "A|a\nB|\n", "A|a\nB|\n"}}) {
        table = SymbolTable({{u"A", u"a"}, {u"B", u""}});
        // The fixture persists across the loop, so the previous pass's looks and messages are
        // cleared.
        looks.clear();
        session.messages.clear();
        Open().Answer(c.answer).Command(u"ファイル/初期化(&N)");
        LookAtIt();
        Apply().Run();
        ASSERT_EQ(looks.size(), 1u);
        EXPECT_EQ(looks[0].rows, c.rows);
        EXPECT_EQ(RowsOf(table), c.table);
        ASSERT_EQ(Messages(), std::vector<std::u16string>{u"判定表を初期化します"});
        EXPECT_EQ(session.messages[0].Kind, platform::MessageBoxKind::Confirmation);
    }
}

// bytes are written to disk as given, rows is the expected grid after loading, and messages are
// the expected message box texts in order.
struct FileCase {
    const char* what;
    std::string bytes;
    std::string rows;
    std::vector<std::u16string> messages;
};

std::string Utf16(std::u16string_view xml) {
    // A UTF-16 little-endian byte-order mark comes before the encoded text; the UnknownEncoding
    // case shows that bytes without it fail to load.
    return "\xFF\xFE" + platform::EncodeText(xml, platform::TextEncoding::Utf16LittleEndian);
}

class TableWindowFiles : public TableWindow, public ::testing::WithParamInterface<FileCase> {};

TEST_P(TableWindowFiles, LoadFillsTheGridOrResetsItAfterTheMessages) {
    TempFolder folder;
    const auto file = folder / "read.lnjudge";
    // The table starts with two rows, so every case proves the load replaced them.
    platform::WriteFileBytes(file, GetParam().bytes);
    table = SymbolTable({{u"A", u"a"}, {u"B", u"b"}});
    Open().File(Path(file)).Command(u"ファイル/判定表の読み込み");
    LookAtIt();
    Apply().Run();
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0].rows, GetParam().rows);
    EXPECT_EQ(Messages(), GetParam().messages);
    // The window keeps the file chosen.
    EXPECT_EQ(looks[0].open_name, Path(file));
    // An empty row is no table row.
    EXPECT_EQ(RowsOf(table), GetParam().rows == "|\n" ? "" : GetParam().rows);
}

// A definition without a description loads with an empty comment, and an empty root loads no rows.
// An unclosed element gives the XML parse message before the window's own failure message, while a
// different root element or an unrecognised encoding gives only the window's message. In every
// failing case the grid falls back to one blank row, and each case is named by its what field.
INSTANTIATE_TEST_SUITE_P(
    Files, TableWindowFiles,
    ::testing::Values(
        FileCase{"RowWithoutDescription",
                 Utf16(u"<判定表テーブル><定義リスト_定義><定義_シンボル>Ks</定義_シンボル>"
                       u"</定義リスト_定義><定義リスト_定義><定義_シンボル>G</定義_シンボル>"
                       u"<定義_説明>礫</定義_説明></定義リスト_定義></判定表テーブル>"),
                 "Ks|\nG|礫\n",
                 {}},
        FileCase{"NoRows", Utf16(u"<判定表テーブル/>"), "|\n", {}},
        FileCase{"Broken",
                 Utf16(u"<判定表テーブル><定義リスト_定義></判定表テーブル>"),
                 "|\n",
                 {kXmlParseFailedMessage, u"判定表の読み込みに失敗しました"}},
        FileCase{
            "OtherDocument", Utf16(u"<ボーリング/>"), "|\n", {u"判定表の読み込みに失敗しました"}},
        FileCase{"UnknownEncoding", "\r\n<x/>", "|\n", {u"判定表の読み込みに失敗しました"}}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(TableWindow, UndoTakesBackACellEditAndNothingBefore) {
    table = SymbolTable({{u"A", u"a"}});
    // Undo right after opening changes nothing, because no edits have been recorded yet.
    Open().Key(u"Ctrl+Z");
    LookAtIt();
    session.Type(u"B").Key(u"Tab").Type(u" c ").Key(u"Shift+Tab");
    LookAtIt();
    // One undo takes back only the last cell edit, the description; the symbol edit goes with the
    // second undo, made from the menu.
    session.Key(u"Ctrl+Z");
    LookAtIt();
    session.Command(u"編集/元に戻す");
    LookAtIt();
    Apply().Run();
    ASSERT_EQ(looks.size(), 4u);
    EXPECT_EQ(looks[0].rows, "A|a\n");
    EXPECT_EQ(looks[1].rows, "B|c\n");
    EXPECT_EQ(looks[2].rows, "B|a\n");
    EXPECT_EQ(looks[3].rows, "A|a\n");
    EXPECT_EQ(RowsOf(table), "A|a\n");
}

TEST_F(TableWindow, RowCommandsComeFromTheContextMenuOverTheRowHeader) {
    table = SymbolTable({{u"1", u"a"}, {u"2", u"b"}, {u"3", u"c"}});
    // Moving over row header cell 0,2 is enough for the context menu to switch to the row
    // commands, with only delete kept among the cell commands.
    Open().Move(u"TableSheet", 0, 2);
    LookAtIt();
    // A right click on the row header is over it, whatever moves were reported before.
    session.Move(u"TableSheet", 1, 2).Popup(u"TableSheet", 0, 2, u"行削除");
    LookAtIt();
    session.Click(u"TableSheet", 1, 1).Popup(u"TableSheet", 0, 1, u"行コピー");
    // Copying row 1 and inserting the copy at row 1 gives "1|a" twice, and inserting a blank row
    // at row 1 then gives looks[2].
    session.Popup(u"TableSheet", 0, 1, u"コピーした行の挿入").Popup(u"TableSheet", 0, 1, u"行挿入");
    LookAtIt();
    session.Move(u"TableSheet", 2, 1);
    LookAtIt();
    // One undo from the menu and one by Ctrl+Z take back the blank insert and the copied insert;
    // the row deletion made before them stays.
    session.Popup(u"TableSheet", 2, 1, u"元に戻す").Key(u"Ctrl+Z");
    LookAtIt();
    Apply().Run();
    ASSERT_EQ(looks.size(), 5u);
    EXPECT_EQ(looks[0].popup,
              "切り取り(&T) Ctrl+X hidden\n"
              "コピー(&C) Ctrl+C hidden\n"
              "貼り付け(&P) Ctrl+V hidden\n"
              "削除(&D) Del\n"
              "行挿入\n"
              "行コピー\n"
              "コピーした行の挿入\n"
              "行削除\n"
              "-\n"
              "元に戻す(&U) Ctrl+Z hidden\n");
    EXPECT_EQ(looks[1].rows, "1|a\n3|c\n");
    EXPECT_EQ(looks[2].rows, "|\n1|a\n1|a\n3|c\n");
    EXPECT_EQ(looks[3].popup, kCellCommands);
    EXPECT_EQ(looks[4].rows, "1|a\n3|c\n");
    EXPECT_EQ(RowsOf(table), "1|a\n3|c\n");
}

TEST_F(TableWindow, TextStillInTheCellEditorCounts) {
    TempFolder folder;
    const auto file = folder / "typed.lnjudge";
    Open().Click(u"TableSheet", 1, 1).Type(u"Ks").Key(u"Tab").Type(u" 粘土 ");
    // The save runs while " 粘土 " is still in the cell editor, yet the file gets the trimmed text.
    session.File(Path(file)).Command(u"ファイル/判定表の保存");
    session.Key(u"Enter").Type(u"G");
    // Apply runs while "G" is still in the editor of a new row, and that row still reaches the
    // table.
    Apply().Run();
    TtcSymbolCommentTable saved;
    ASSERT_TRUE(LoadSymbolTableFile(file, saved));
    EXPECT_EQ(RowsOf(saved), "Ks|粘土\n");
    EXPECT_EQ(RowsOf(table), "Ks|粘土\nG|\n");
}

TEST_F(TableWindow, UndoBringsBackWhatALoadOrInitialiseReplaced) {
    TempFolder folder;
    const auto good = folder / "good.lnjudge";
    const auto broken = folder / "broken.lnjudge";
    ASSERT_TRUE(SaveSymbolTableFile(good, SymbolTable({{u"X", u"x"}})));
    platform::WriteFileBytes(broken, Utf16(u"<判定表テーブル><"));
    table = SymbolTable({{u"A", u"a"}});
    // Undo after initialising brings back the replaced row.
    Open().Answer(MessageBoxResult::Yes).Command(u"ファイル/初期化").Key(u"Ctrl+Z");
    LookAtIt();
    // A broken file resets the grid, and undo brings the earlier row back.
    session.File(Path(broken)).Command(u"ファイル/判定表の読み込み").Key(u"Ctrl+Z");
    LookAtIt();
    // Edits after a load are recorded against the loaded rows.
    session.File(Path(good)).Command(u"ファイル/判定表の読み込み");
    session.Click(u"TableSheet", 2, 1).Type(u"y").Key(u"Shift+Tab").Type(u"Y").Key(u"Tab");
    LookAtIt();
    session.Key(u"Ctrl+Z");
    LookAtIt();
    // Of these two undos, one takes back the description edit and the other takes back the load,
    // which is recorded as a single step.
    session.Key(u"Ctrl+Z").Key(u"Ctrl+Z");
    LookAtIt();
    Apply().Run();
    ASSERT_EQ(looks.size(), 5u);
    EXPECT_EQ(looks[0].rows, "A|a\n");
    EXPECT_EQ(looks[1].rows, "A|a\n");
    EXPECT_EQ(looks[2].rows, "Y|y\n");
    EXPECT_EQ(looks[3].rows, "X|y\n");
    EXPECT_EQ(looks[4].rows, "A|a\n");
}

TEST_F(TableWindow, SaveAndLoadRememberTheFileAndItsFolder) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "read");
    std::filesystem::create_directories(folder / "saved");
    const auto read = folder / "read" / "a.lnjudge";
    const auto saved = folder / "saved" / "b.lnjudge";
    ASSERT_TRUE(SaveSymbolTableFile(read, SymbolTable({{u"A", u"a"}})));
    Open().File(Path(read)).Command(u"ファイル/判定表の読み込み");
    // The cancelled save changes nothing but lets the look capture where the save dialog would
    // start.
    session.FileCancel().Command(u"ファイル/判定表の保存");
    LookAtIt();
    session.File(Path(saved)).Command(u"ファイル/判定表の保存");
    LookAtIt();
    session.FileCancel().Command(u"ファイル/判定表の保存");
    LookAtIt();
    Apply().Run();
    ASSERT_EQ(looks.size(), 3u);
    // The save dialog starts at the file that was read.
    EXPECT_EQ(looks[0].save_name, u"a.lnjudge");
    EXPECT_EQ(looks[0].save_folder, Path(folder / "read"));
    // A saved file becomes the open dialog's, and the next save starts there.
    EXPECT_EQ(looks[1].open_name, u"b.lnjudge");
    EXPECT_EQ(looks[1].open_folder, Path(folder / "saved"));
    EXPECT_EQ(looks[2].save_name, u"b.lnjudge");
    EXPECT_EQ(looks[2].save_folder, Path(folder / "saved"));
    TtcSymbolCommentTable written;
    ASSERT_TRUE(LoadSymbolTableFile(saved, written));
    EXPECT_EQ(RowsOf(written), "A|a\n");
}

TEST_F(TableWindow, FilesThatCannotBeOpenedOrCreatedChangeNothing) {
    TempFolder folder;
    const auto missing = folder / "missing.lnjudge";
    const auto uncreatable = folder / "no" / "such" / "t.lnjudge";
    table = SymbolTable({{u"A", u"a"}});
    // Neither failure changes the grid, and the open dialog still keeps the missing path.
    Open().File(Path(missing)).Command(u"ファイル/判定表の読み込み");
    LookAtIt();
    session.File(Path(uncreatable)).Command(u"ファイル/判定表の保存");
    LookAtIt();
    Apply().Run();
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks[0].rows, "A|a\n");
    EXPECT_EQ(looks[1].rows, "A|a\n");
    EXPECT_EQ(looks[1].open_name, Path(missing));
    EXPECT_FALSE(std::filesystem::exists(uncreatable));
    // The framework tells of both, not the window's own failure messages.
    ASSERT_EQ(session.messages.size(), 2u);
    EXPECT_NE(platform::ToUtf8(session.messages[0].Text).find("missing.lnjudge"),
              std::string::npos);
    EXPECT_NE(platform::ToUtf8(session.messages[1].Text).find("t.lnjudge"), std::string::npos);
    EXPECT_EQ(RowsOf(table), "A|a\n");
}

}  // namespace
}  // namespace lithonote
