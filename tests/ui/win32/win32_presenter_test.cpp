// The Win32 presenter on a form of the tests' own, shown modelessly and served by a host's
// message loop that calls IsDialogMessage: keys, characters, the main menu with its shortcut
// texts, a context menu, the status bar and a save dialog, all through real window messages;
// and a grid wheeled, scrolled and sized by the messages a person's mouse sends.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/utf8.h"
#include "ui/model/form.h"
#include "ui/model/presenter.h"
#include "ui/model/string_grid.h"

// windows.h after the project's headers: its macros would rename their functions.
#include <windows.h>

#include <commctrl.h>

#include "tests/ui/win32/png_pixels.h"
#include "ui/script/window_capture.h"
#include "ui/script/window_script.h"
#include "ui/win32/form_windows.h"

namespace lithonote::testing {
namespace {

using ui::TKey;
using ui::TModalResult;
using ui::TShiftState;

class TNotesForm final : public ui::TForm {
  public:
    explicit TNotesForm(void* owner)
        : ui::TForm(owner),
          NoteEdit(u"NoteEdit", 8, 8, 200),
          OkButton(u"OkButton", 8, 40, 75, 25, u"了解", TModalResult::None),
          Status(u"Status"),
          Undo(u"UndoAction", u"元に戻す(&U)", {TKey::Z, TShiftState::Ctrl}) {
        Name = u"NotesForm";
        Caption = u"メモ";
        ClientWidth = 300;
        ClientHeight = 120;
        Border = ui::TFormBorder::SizeableToolWindow;
        NoteEdit.TabOrder = 0;
        OkButton.TabOrder = 1;
        NoteEdit.PopupMenu = &EditPopup;
        Status.Panels = {{u"準備完了", 120}, {u"", 50}};
        Register(NoteEdit);
        Register(OkButton);
        Register(Status);
        Actions.Add(Undo);
        Undo.OnExecute = [this](ui::TAction&) { ++undone; };
        MainMenu.Items.Add(u"編集(&E)").Add(Undo);
        Menu = &MainMenu;
        EditPopup.Items.Add(u"消去").OnClick = [this](ui::TMenuItem&) {
            NoteEdit.SetText(u"");
            cleared = true;
        };
        OkButton.OnClick = [this](ui::TControl&) {
            pressed = true;
            chosen = Execute(SaveDialog);
        };
        SaveDialog.Kind = ui::TFileDialogKind::Save;
        SaveDialog.Filter = u"判定表 (*.lnjudge)|*.lnjudge|すべて (*.*)|*.*";
        SaveDialog.DefaultExt = u"lnjudge";
        SaveDialog.Options = ui::kOverwritePrompt | ui::kPathMustExist | ui::kHideReadOnly;
    }

    ui::TEdit NoteEdit;
    ui::TButton OkButton;
    ui::TStatusBar Status;
    ui::TAction Undo;
    ui::TMainMenu MainMenu{u"MainMenu"};
    ui::TPopupMenu EditPopup{u"EditPopup"};
    int undone = 0;
    bool cleared = false;
    bool pressed = false;
    ui::TFileDialog SaveDialog;
    bool chosen = false;
};

std::wstring MenuString(HMENU menu, UINT position) {
    wchar_t text[128] = {};
    const int length = ::GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return std::wstring(text, static_cast<std::size_t>(std::max(length, 0)));
}

// A grid of 30 data rows under a header, five of them shown: its view starts at row 26 at most;
// of its four data columns three fit beside the fixed one, so the view starts at column 2 at most.
class TSheetForm final : public ui::TForm {
  public:
    TSheetForm() : ui::TForm(nullptr), Sheet(u"Sheet", 5, 31) {
        Name = u"SheetForm";
        Caption = u"表";
        ClientWidth = 300;
        ClientHeight = 150;
        Sheet.Align = ui::TAlign::Client;
        Sheet.ColWidths = {20, 80, 80, 80, 80};
        Sheet.ColumnSizing = true;
        Sheet.AlwaysShowEditor = true;
        for (std::int32_t row = 1; row < Sheet.RowCount(); ++row) {
            Sheet.SetCell(1, row, platform::FromUtf8(std::to_string(row)));
        }
        Register(Sheet);
    }
    ui::TStringGrid Sheet;
};

// Where a child window stands in its parent's client area.
RECT PlaceIn(HWND parent, HWND child) {
    RECT bounds{};
    ::GetWindowRect(child, &bounds);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

TEST(Win32Presenter, AGridIsWheeledScrolledAndSizedThroughItsModel) {
    TSheetForm form;
    ui::TStringGrid& grid = form.Sheet;
    form.Show(ui::NativePresenter());
    HWND window = ::FindWindowW(ui::win32::kFormClass, L"表");
    ASSERT_NE(window, nullptr);
    HWND sheet = reinterpret_cast<HWND>(::SendMessageW(window, ui::win32::QueryMessage(),
                                                       ui::win32::kQueryControl,
                                                       reinterpret_cast<LPARAM>(L"Sheet")));
    ASSERT_NE(sheet, nullptr);
    const auto bar = [&] {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_POS;
        ::GetScrollInfo(sheet, SB_VERT, &info);
        return info.nPos;
    };
    const auto scroll = [&](WORD code, WORD position = 0) {
        ::SendMessageW(sheet, WM_VSCROLL, MAKEWPARAM(code, position), 0);
    };
    const auto wheel = [&](int notches) {
        // Turned towards the person: a negative delta, the view goes down.
        ::SendMessageW(sheet, WM_MOUSEWHEEL, MAKEWPARAM(0, -notches * WHEEL_DELTA), 0);
    };
    ASSERT_EQ(grid.VisibleRowCount(), 5);
    wheel(2);
    EXPECT_EQ(grid.TopRow, 7);
    EXPECT_EQ(bar(), 7);  // the bar's positions are the rows
    scroll(SB_LINEDOWN);
    EXPECT_EQ(grid.TopRow, 8);
    scroll(SB_PAGEDOWN);
    EXPECT_EQ(grid.TopRow, 13);
    scroll(SB_THUMBPOSITION, 20);
    EXPECT_EQ(grid.TopRow, 20);
    scroll(SB_BOTTOM);
    EXPECT_EQ(grid.TopRow, 26);
    EXPECT_EQ(bar(), 26);
    wheel(-100);
    EXPECT_EQ(grid.TopRow, 1);
    // The horizontal messages move the first column shown the same way.
    ::SendMessageW(sheet, WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(grid.LeftCol, 2);
    ::SendMessageW(sheet, WM_HSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    EXPECT_EQ(grid.LeftCol, 2);
    ::SendMessageW(sheet, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1), 0);
    EXPECT_EQ(grid.LeftCol, 1);

    // A click opens the editor over its cell; the editor's window follows the scroll.
    const LPARAM cell_1_2 = MAKELPARAM(60, 55);
    ::SendMessageW(sheet, WM_LBUTTONDOWN, MK_LBUTTON, cell_1_2);
    ::SendMessageW(sheet, WM_LBUTTONUP, 0, cell_1_2);
    ASSERT_TRUE(grid.Editing());
    HWND editor = ::FindWindowExW(sheet, nullptr, L"EDIT", nullptr);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(::IsWindowVisible(editor));
    EXPECT_EQ(PlaceIn(sheet, editor).top, 44);
    scroll(SB_LINEDOWN);
    EXPECT_EQ(PlaceIn(sheet, editor).top, 22);
    scroll(SB_LINEDOWN);  // its row scrolled out of view
    EXPECT_FALSE(::IsWindowVisible(editor));
    wheel(-1);
    EXPECT_TRUE(::IsWindowVisible(editor));
    EXPECT_EQ(PlaceIn(sheet, editor).top, 44);

    // Over the border of column 1's header the pointer turns into the sizing one.
    POINT border{100, 10};
    ::ClientToScreen(sheet, &border);
    ::SetCursorPos(border.x, border.y);
    ::SendMessageW(sheet, WM_SETCURSOR, reinterpret_cast<WPARAM>(sheet),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_SIZEWE)));
    // Dragged, the border keeps the mouse until it is let go.
    ::SendMessageW(sheet, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 10));
    EXPECT_EQ(::GetCapture(), sheet);
    ::SendMessageW(sheet, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(140, 60));
    ::SendMessageW(sheet, WM_LBUTTONUP, 0, MAKELPARAM(140, 60));
    EXPECT_NE(::GetCapture(), sheet);
    EXPECT_EQ(grid.ColWidths, (std::vector<std::int32_t>{20, 120, 80, 80, 80}));
    const RECT sized = PlaceIn(sheet, editor);
    EXPECT_EQ(sized.right - sized.left, 119);  // the editor widened with its column

    // As it looks scrolled by a row, the editor over row 2 one row higher.
    scroll(SB_LINEDOWN);
    const auto shot = std::filesystem::temp_directory_path() / "grid-scrolled.png";
    ASSERT_TRUE(ui::win32::SaveWindowPng(window, shot.u16string()));
    const PngPixels png = ReadPng(shot.string());
    EXPECT_GT(png.width, 300u);
    EXPECT_GT(png.height, 150u);
    EXPECT_GE(png.DistinctColours(), 4u);
}

TEST(Win32Presenter, ModelessFormTakesEveryKeyThroughAHostLoopWithIsDialogMessage) {
    TNotesForm form(nullptr);
    form.Show(ui::NativePresenter());
    HWND window = ::FindWindowW(ui::win32::kFormClass, L"メモ");
    ASSERT_NE(window, nullptr);

    // The menu shows the action's caption with its shortcut after a tab.
    HMENU edit_menu = ::GetSubMenu(::GetMenu(window), 0);
    EXPECT_EQ(MenuString(::GetMenu(window), 0), L"編集(&E)");
    EXPECT_EQ(MenuString(edit_menu, 0), L"元に戻す(&U)\tCtrl+Z");
    HWND status = ::FindWindowExW(window, nullptr, STATUSCLASSNAMEW, nullptr);
    ASSERT_NE(status, nullptr);
    wchar_t panel[64] = {};
    ::SendMessageW(status, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(panel));
    EXPECT_EQ(std::wstring(panel), L"準備完了");
    RECT client{};
    ::GetClientRect(window, &client);
    EXPECT_EQ(client.right, 300);

    // The save dialog that the button opens gets a name without its extension.
    std::string folder = std::filesystem::temp_directory_path().string();
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
        folder.pop_back();
    }
    form.SaveDialog.InitialDir = platform::FromUtf8(folder);
    ui::win32::TWindowScript player;
    ASSERT_TRUE(player.Load("file " + folder +
                            "\\判定表\n"
                            "type メモ\n"
                            "key Ctrl+Z\n"
                            "command 編集/元に戻す\n"
                            "popup NoteEdit 消去\n"
                            "type ab\n"
                            "key Left\n"
                            "type c\n"
                            "key Tab\n"
                            "key Space\n"));
    player.Start();
    MSG message;
    while (form.Showing() && ::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!::IsDialogMessageW(window, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    player.Finish();
    EXPECT_FALSE(player.Stopped()) << player.Failure();
    EXPECT_EQ(form.undone, 2);
    EXPECT_TRUE(form.cleared);
    EXPECT_EQ(form.NoteEdit.Text, u"acb");
    EXPECT_EQ(form.ActiveControl(), &form.OkButton);
    EXPECT_TRUE(form.pressed);
    EXPECT_TRUE(form.chosen);
    EXPECT_EQ(platform::ToUtf8(form.SaveDialog.FileName), folder + "\\判定表.lnjudge");
    // The script ended: the person closed the form, and its window went away.
    EXPECT_FALSE(form.Showing());
    EXPECT_FALSE(::IsWindow(window));
}

// The script played on the form's windows by a plain message loop, until the form has closed.
void PlayUntilClosed(ui::win32::TWindowScript& player, const ui::TForm& form) {
    player.Start();
    MSG message;
    while (form.Showing() && ::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    player.Finish();
}

TEST(Win32Presenter, ModalFormOverAModelessOneDisablesItUntilItCloses) {
    TNotesForm form(nullptr);
    form.Show(ui::NativePresenter());
    HWND window = ::FindWindowW(ui::win32::kFormClass, L"メモ");
    ASSERT_NE(window, nullptr);
    // A menu command opens a modal form owned by this one.
    std::u16string child_text;
    bool owner_enabled_while_open = true;
    TModalResult child_result = TModalResult::None;
    form.MainMenu.Items.Add(u"ファイル(&F)").Add(u"設定(&S)").OnClick = [&](ui::TMenuItem&) {
        TNotesForm child(window);
        child.Caption = u"設定";
        child.Position = ui::TFormPosition::OwnerFormCenter;
        // It closes only when the person confirms in a real box.
        child.OkButton.OnClick = [&](ui::TControl&) {
            owner_enabled_while_open = ::IsWindowEnabled(window) != FALSE;
            if (child.ShowMessage(u"閉じますか？", u"設定",
                                  platform::MessageBoxKind::Confirmation) ==
                platform::MessageBoxResult::Yes) {
                child.ModalResult = TModalResult::Ok;
            }
        };
        child_result = child.ShowModal(ui::NativePresenter());
        child_text = child.NoteEdit.Text;
    };
    form.Changed(nullptr);

    ui::win32::TWindowScript player;
    ASSERT_TRUE(
        player.Load("command ファイル/設定\n"
                    "type 子\n"
                    "key Tab\n"
                    "answer no\n"
                    "key Space\n"
                    "answer yes\n"
                    "key Space\n"
                    "type 親\n"));
    PlayUntilClosed(player, form);
    EXPECT_FALSE(player.Stopped()) << player.Failure();
    EXPECT_EQ(child_result, TModalResult::Ok);
    EXPECT_EQ(child_text, u"子");
    EXPECT_EQ(player.messages, (std::vector<std::u16string>{u"閉じますか？", u"閉じますか？"}));
    EXPECT_FALSE(owner_enabled_while_open);
    // After the modal form closed, the modeless one took the typing again.
    EXPECT_EQ(form.NoteEdit.Text, u"親");
}

// The mouse messages a control's window receives, written down before it handles them.
std::vector<std::string>* g_mouse_messages = nullptr;
WNDPROC g_control_proc = nullptr;

// A message as the test writes it: its name and numbers. Built piece by piece: a chain of
// temporaries trips the cross compiler's overlap check.
std::string MessageLine(const char* name, int first, int second, bool held) {
    std::string line = name;
    line += ' ';
    line += std::to_string(first);
    line += ',';
    line += std::to_string(second);
    if (held) {
        line += " held";
    }
    return line;
}

LRESULT CALLBACK RecordMouse(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const int x = static_cast<short>(LOWORD(lparam));
    const int y = static_cast<short>(HIWORD(lparam));
    const bool held = (wparam & MK_LBUTTON) != 0;
    const char* name = message == WM_MOUSEWHEEL    ? "wheel"
                       : message == WM_VSCROLL     ? "vscroll"
                       : message == WM_HSCROLL     ? "hscroll"
                       : message == WM_LBUTTONDOWN ? "down"
                       : message == WM_LBUTTONUP   ? "up"
                       // Only with the button held: the display's pointer moves on its own.
                       : message == WM_MOUSEMOVE && held ? "move"
                                                         : nullptr;
    if (g_mouse_messages != nullptr && name != nullptr) {
        if (message == WM_MOUSEWHEEL) {
            g_mouse_messages->push_back(
                MessageLine(name, GET_WHEEL_DELTA_WPARAM(wparam), 0, false));
        } else if (message == WM_VSCROLL || message == WM_HSCROLL) {
            g_mouse_messages->push_back(MessageLine(name, LOWORD(wparam), HIWORD(wparam), false));
        } else {
            g_mouse_messages->push_back(MessageLine(name, x, y, held));
        }
    }
    return ::CallWindowProcW(g_control_proc, window, message, wparam, lparam);
}

TEST(WindowScript, ScrollsAndDragsAreTheMouseMessagesAPersonsMouseSends) {
    TNotesForm form(nullptr);
    form.Show(ui::NativePresenter());
    HWND window = ::FindWindowW(ui::win32::kFormClass, L"メモ");
    ASSERT_NE(window, nullptr);
    HWND edit = ::FindWindowExW(window, nullptr, WC_EDITW, nullptr);
    ASSERT_NE(edit, nullptr);
    std::vector<std::string> received;
    g_mouse_messages = &received;
    g_control_proc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordMouse)));

    ui::win32::TWindowScript player;
    ASSERT_TRUE(
        player.Load("scroll NoteEdit wheel 2\n"
                    "scroll NoteEdit wheel -1\n"
                    "scroll NoteEdit line -3\n"
                    "scroll NoteEdit page 1\n"
                    "scroll NoteEdit hline 1\n"
                    "scroll NoteEdit hpage -1\n"
                    "scroll NoteEdit to 40\n"
                    "scroll NoteEdit hto 7\n"
                    "drag NoteEdit 5 6 30 7\n"));
    PlayUntilClosed(player, form);
    g_mouse_messages = nullptr;
    EXPECT_FALSE(player.Stopped()) << player.Failure();
    // A notch down is a negative turn of the wheel; lines and pages are the bar's arrows and
    // page areas, once each; a position is the thumb let go there.
    const std::vector<std::string> sent{
        "wheel -240,0",  "wheel 120,0",    "vscroll 0,0", "vscroll 0,0",  "vscroll 0,0",
        "vscroll 3,0",   "hscroll 1,0",    "hscroll 2,0", "vscroll 4,40", "hscroll 4,7",
        "down 5,6 held", "move 30,7 held", "up 30,7",
    };
    EXPECT_EQ(received, sent);
}

}  // namespace
}  // namespace lithonote::testing
