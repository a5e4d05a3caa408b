// The editor add-on's two windows as real windows (run under wine on a virtual display): the
// editing window opened from the host's menu entry over a host window bound with
// set_window_handle, its grid driven by clicks at the cells' pixels, characters and keys, the
// judgement table window over it, and what the host's data object holds afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "host/host_window.h"
#include "interface/editor_exports.h"
#include "interface/frame_exports.h"
#include "platform/file_bytes.h"
#include "platform/utf8.h"
#include "tests/support/column_addon_host.h"
#include "tests/support/fake_menu.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/win32/png_pixels.h"

// windows.h after the project's headers: its macros would rename their functions.
#include <windows.h>

#include "ui/script/window_script.h"
#include "ui/win32/form_windows.h"

namespace lithonote::testing {
namespace {

std::u16string FormName(HWND form) {
    char16_t name[ui::win32::kNameCapacity] = {};
    const auto length = ::SendMessageW(form, ui::win32::QueryMessage(), ui::win32::kQueryFormName,
                                       reinterpret_cast<LPARAM>(name));
    return std::u16string(name, static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
}

// Named, not a lambda: the 32-bit system calls it with its own convention.
BOOL CALLBACK CollectForm(HWND window, LPARAM list) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    if (std::wstring(name) == ui::win32::kFormClass && ::IsWindowVisible(window)) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    }
    return TRUE;
}

std::vector<HWND> OpenForms() {
    std::vector<HWND> forms;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectForm, reinterpret_cast<LPARAM>(&forms));
    return forms;
}

HWND OpenForm(const std::u16string& name) {
    for (HWND form : OpenForms()) {
        if (FormName(form) == name) {
            return form;
        }
    }
    return nullptr;
}

// What the editing window looked like while the judgement table window was open over it.
struct EditorUnderTable {
    bool seen = false;
    bool editor_enabled = true;
};
EditorUnderTable g_under_table;

VOID CALLBACK WatchEditor(HWND, UINT, UINT_PTR, DWORD) {
    HWND table = OpenForm(u"TextColumnTableDialog");
    HWND editor = OpenForm(u"TextColumnEditorDialog");
    if (table != nullptr && editor != nullptr && !g_under_table.seen) {
        g_under_table.seen = true;
        g_under_table.editor_enabled = ::IsWindowEnabled(editor) != FALSE;
    }
}

class RealEditor : public ColumnAddonTest {
  protected:
    RealEditor() : ColumnAddonTest("lithonote_editor") {}
    void SetUp() override {
        ColumnAddonTest::SetUp();
        Get<SetWindowHandleFn>("set_window_handle")(window.Handle());
        FillEditorHostData(host_data, boring);
        item.tag = 0x2001200;
        g_under_table = {};
    }
    void TearDown() override {
        // Rows the add-on made carry its code: they go while it is loaded.
        host_data.ClearRows();
        host_data.SymbolTable.Rows.clear();
        ColumnAddonTest::TearDown();
    }

    // Opens the editing window from the menu entry and plays the script on it, serving the
    // windows as the host's message loop does, until the script is done and no form is open.
    // The test's own words go with it.
    void Play(const std::string& script,
              const std::map<std::string, std::function<void()>>& words = {}) {
        ui::win32::TWindowScript player;
        for (const auto& [word, act] : words) {
            player.AddWord(word, [act](const std::u16string&, std::string&) {
                act();
                return true;
            });
        }
        player.AddWord("hostclose", [&](const std::u16string&, std::string&) {
            Get<OnCloseFn>("on_close")();
            return true;
        });
        ASSERT_TRUE(player.Load(script)) << player.Failure();
        player.SetScreenshotFolder((shots / "").parent_path().string());
        player.Start();
        const UINT_PTR watch = ::SetTimer(nullptr, 0, 25, &WatchEditor);
        Get<SetCurrentDataFn>("set_current_data")(&boring);
        EXPECT_EQ(Get<OnMenuFn>("on_menu")(&item), 1);
        EXPECT_NE(OpenForm(u"TextColumnEditorDialog"), nullptr);  // modeless: still open
        const DWORD start = ::GetTickCount();
        MSG message;
        while (::GetTickCount() - start < 60000) {
            while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&message);
                ::DispatchMessageW(&message);
            }
            if (player.Done() && OpenForms().empty()) {
                break;
            }
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        ::KillTimer(nullptr, watch);
        player.Finish();
        EXPECT_FALSE(player.Stopped()) << player.Failure();
        EXPECT_TRUE(OpenForms().empty());
        screenshots = player.Screenshots();
        messages = player.messages;
    }
    // The host's rows, one "depth|text" a line.
    std::string HostRows() const {
        std::string rows;
        for (const auto& row : host_data.Rows) {
            rows += platform::ToUtf8(row.Depth.GetText()) + "|" + platform::ToUtf8(row.Text) + "\n";
        }
        return rows;
    }
    bool Shot(const std::string& ending) const {
        return std::any_of(screenshots.begin(), screenshots.end(), [&](const std::string& path) {
            return path.size() >= ending.size() &&
                   path.compare(path.size() - ending.size(), ending.size(), ending) == 0;
        });
    }

    host::HostWindow window{u"host"};
    // No presenter: the add-on shows its own windows, owned by the host window.
    host::HostOwner real_owner{nullptr, window.Handle()};
    TTextColumnData host_data;
    host::HostBoring boring;
    FakeMenuItem item{u"maTextColumnData", &real_owner};
    TempFolder shots;
    std::vector<std::string> screenshots;
    std::vector<std::u16string> messages;
};

TEST_F(RealEditor, RowsTypedChosenCheckedUndoneAndTheTableAppliedReachTheHostOnClose) {
    Play(
        // 5 with a typed symbol; Enter goes on to the next column, then wraps to the next row.
        "type 5\nkey Enter\ntype ◎\nkey Enter\n"
        // 2 with a symbol chosen from the cell's drop-down.
        "click DataSheet 1 2\ntype 2\nkey Enter\nchoose DataSheet ○\nkey Enter\n"
        // A negative depth is refused; a depth typed and undone is gone.
        "click DataSheet 1 3\ntype -1\nkey Enter\n"
        "click DataSheet 1 3\ntype 9\nkey Enter\nkey Ctrl+Z\n"
        // The judgement table window, over the editing window: a row added and applied.
        "command 設定/判定表の設定\n"
        "click TableSheet 1 2\nkey Down\ntype ●\nkey Tab\ntype 液状化する\nkey Enter\n"
        "command ファイル/判定表を更新して閉じる\n"
        // The editing window takes input again, then its close box.
        "click DataSheet 1 3\ntype 7.5\nkey Tab\n"
        "close\n");
    EXPECT_EQ(HostRows(), "2.00|○\n5.00|◎\n7.50|\n");
    ASSERT_EQ(host_data.SymbolTable.RowCount(), 3u);
    EXPECT_EQ(host_data.SymbolTable.Row(2).Symbol, u"●");
    EXPECT_EQ(host_data.SymbolTable.Row(2).Comment, u"液状化する");
    EXPECT_TRUE(g_under_table.seen);
    EXPECT_FALSE(g_under_table.editor_enabled);
    EXPECT_TRUE(Shot("-TextColumnEditorDialog-dropdown.png"));
    EXPECT_TRUE(Shot("-TextColumnTableDialog-open.png"));
    EXPECT_TRUE(Shot("-TextColumnEditorDialog-close.png"));
}

TEST_F(RealEditor, TheHostClosingTheEditorWritesBackAndDestroysIt) {
    Play("type 3\nkey Tab\ntype ○\nkey Enter\nhostclose\n");
    EXPECT_EQ(HostRows(), "3.00|○\n");
    EXPECT_EQ(::FindWindowW(ui::win32::kFormClass, nullptr), nullptr);
}

TEST_F(RealEditor, TheTableIsSavedAndLoadedBackThroughTheCommonFileDialogs) {
    // The dialogs' file name boxes take the answers; the save dialog adds the extension.
    const std::string folder = (shots / "").parent_path().string();
    Play(
        "command 設定/判定表の設定\n"
        "file " +
        folder +
        "\\saved\n"
        "command ファイル/判定表の保存\n"
        "click TableSheet 2 1\ntype 変更\nkey Enter\n"
        "file " +
        folder +
        "\\changed\n"
        "command ファイル/判定表の保存\n"
        "file " +
        folder +
        "\\saved.lnjudge\n"
        "command ファイル/判定表の読み込み\n"
        "command ファイル/判定表を更新して閉じる\n"
        "close\n");
    EXPECT_TRUE(std::filesystem::exists(shots / "saved.lnjudge"));
    // The change was made (and saved apart), and what was loaded back is the table as saved
    // before it.
    const std::string changed = platform::ReadFileBytes((shots / "changed.lnjudge").string());
    const std::u16string change = u"変更";
    EXPECT_NE(changed.find(std::string(reinterpret_cast<const char*>(change.data()),
                                       change.size() * sizeof(char16_t))),
              std::string::npos);
    ASSERT_EQ(host_data.SymbolTable.RowCount(), 2u);
    EXPECT_EQ(host_data.SymbolTable.Row(0).Comment, u"なし");
    EXPECT_EQ(host_data.SymbolTable.Row(1).Symbol, u"○");
    EXPECT_TRUE(messages.empty());
}

// The grid's window of the open editing window.
HWND DataSheetWindow() {
    static const std::u16string name = u"DataSheet";
    return reinterpret_cast<HWND>(
        ::SendMessageW(OpenForm(u"TextColumnEditorDialog"), ui::win32::QueryMessage(),
                       ui::win32::kQueryControl, reinterpret_cast<LPARAM>(name.c_str())));
}

// Where the grid shows the cell's centre, in its client area.
POINT CellCentre(HWND grid, int col, int row) {
    const LRESULT answer = ::SendMessageW(grid, ui::win32::GridCellMessage(),
                                          static_cast<WPARAM>(col), static_cast<LPARAM>(row));
    return {static_cast<short>(LOWORD(answer)), static_cast<short>(HIWORD(answer))};
}

TEST_F(RealEditor, AColumnIsWidenedByDraggingItsHeaderBorderWithTheMouse) {
    POINT before{}, after{};
    const auto press = [](HWND grid, UINT message, WPARAM keys, int x) {
        ::PostMessageW(grid, message, keys, MAKELPARAM(x, 10));
    };
    Play("drag\nmeasure\nclose\n",
         {{"drag",
           [&] {
               HWND grid = DataSheetWindow();
               before = CellCentre(grid, 2, 1);
               // The depth column's border: 20 + 89 pixels from the left, in the header.
               press(grid, WM_MOUSEMOVE, 0, 109);
               press(grid, WM_LBUTTONDOWN, MK_LBUTTON, 109);
               press(grid, WM_MOUSEMOVE, MK_LBUTTON, 130);
               press(grid, WM_MOUSEMOVE, MK_LBUTTON, 149);
               press(grid, WM_LBUTTONUP, 0, 149);
               press(grid, WM_MOUSEMOVE, 0, 190);  // let go: no more sizing
           }},
          {"measure", [&] { after = CellCentre(DataSheetWindow(), 2, 1); }}});
    EXPECT_EQ(after.x - before.x, 40);
    EXPECT_EQ(after.y, before.y);
}

TEST_F(RealEditor, TheContextMenuInRowModeAndTheWindowsArePhotographed) {
    Play("move DataSheet 0 1\npopup DataSheet 0 1 行挿入\nclose\n");
    EXPECT_TRUE(Shot("-TextColumnEditorDialog-popup.png"));
    for (const auto& path : screenshots) {
        const PngPixels png = ReadPng(path);
        EXPECT_GT(png.width, 100u) << path;
        EXPECT_GE(png.DistinctColours(), 4u) << path;
    }
}

}  // namespace
}  // namespace lithonote::testing
