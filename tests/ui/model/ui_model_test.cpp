// The UI models on their own: what keys do to an edit's text, shortcuts as menus write them,
// layout by alignment, and what the script format accepts.
#include <gtest/gtest.h>

#include "platform/utf8.h"
#include "ui/model/form.h"
#include "ui/model/layout_text.h"
#include "ui/script/script_session.h"

namespace lithonote::ui {
namespace {

// One row of the key table: the selection before the key, whether the caret sits at the
// selection's start (a selection made leftwards) rather than its end, the key as menus write it,
// and the text and selection the key leaves behind.
struct KeyCase {
    const char* name;
    std::int32_t start, length;
    bool caret_at_start;
    std::u16string key;
    std::u16string text;  // after the key, from "abcd"
    std::int32_t new_start, new_length;
};

class EditKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(EditKeys, MoveTheCaretExtendTheSelectionAndDelete) {
    const auto& c = GetParam();
    // Every case starts from the same four letters, so a start of 2 puts the caret between 'b' and
    // 'c'.
    TTextState state{u"abcd", c.start, c.length, c.caret_at_start};
    // The key goes through the same reader as menu shortcuts, so "Shift+Left" yields Left with the
    // shift state; the ASSERT stops the case before an empty result would be dereferenced.
    const auto shortcut = ParseShortCut(c.key);
    ASSERT_TRUE(shortcut);
    // EditKey reports the key as handled even when nothing changes, as in LeftAtTheStartStays and
    // BackspaceAtTheStart.
    EXPECT_TRUE(state.EditKey(shortcut->key, shortcut->shift));
    EXPECT_EQ(state.Text, c.text);
    EXPECT_EQ(state.SelStart, c.new_start);
    EXPECT_EQ(state.SelLength, c.new_length);
}

// Traced cases: ShiftRightShrinksALeftwardSelection has the caret at 1 over "bc", so Shift+Right
// moves that end to 2 and leaves start 2, length 1; OutOfRangeIsClamped brings start 9 back to the
// end of the four letters, where Backspace removes 'd' and leaves the caret at 3. The last
// argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditKeys,
    ::testing::Values(
        KeyCase{"LeftCollapsesToTheStart", 1, 2, false, u"Left", u"abcd", 1, 0},
        KeyCase{"RightCollapsesToTheEnd", 1, 2, false, u"Right", u"abcd", 3, 0},
        KeyCase{"LeftAtTheStartStays", 0, 0, false, u"Left", u"abcd", 0, 0},
        KeyCase{"ShiftLeftExtendsLeftwards", 2, 0, false, u"Shift+Left", u"abcd", 1, 1},
        KeyCase{"ShiftRightShrinksALeftwardSelection", 1, 2, true, u"Shift+Right", u"abcd", 2, 1},
        KeyCase{"ShiftHomeFromTheCaret", 2, 1, false, u"Shift+Home", u"abcd", 0, 2},
        KeyCase{"ShiftEnd", 1, 0, false, u"Shift+End", u"abcd", 1, 3},
        KeyCase{"BackspaceDeletesBefore", 2, 0, false, u"Backspace", u"acd", 1, 0},
        KeyCase{"BackspaceAtTheStart", 0, 0, false, u"Backspace", u"abcd", 0, 0},
        KeyCase{"DeleteDeletesAfter", 2, 0, false, u"Delete", u"abd", 2, 0},
        KeyCase{"DeleteAtTheEnd", 4, 0, false, u"Delete", u"abcd", 4, 0},
        KeyCase{"DeleteTheSelection", 1, 2, false, u"Delete", u"ad", 1, 0},
        KeyCase{"OutOfRangeIsClamped", 9, 5, false, u"Backspace", u"abc", 3, 0}),
    [](const auto& param_info) { return param_info.param.name; });

// Each text is read with ParseShortCut and written back with ShortCutText: Shift comes before Ctrl
// when written, Insert shortens to Ins, Esc is written Escape and a lone letter is uppercased,
// while F13, a trailing plus, an unknown modifier and the empty string are not keys at all.
TEST(ShortCuts, ReadAndWrittenAsMenusShowThem) {
    struct Case {
        std::u16string text;
        std::u16string written;  // empty: not a key
    };
    for (const auto& c :
         {Case{u"Ctrl+Z", u"Ctrl+Z"}, Case{u"Ctrl+Shift+Insert", u"Shift+Ctrl+Ins"},
          Case{u"Alt+F12", u"Alt+F12"}, Case{u"Enter", u"Enter"}, Case{u"Esc", u"Escape"},
          Case{u"Shift+Tab", u"Shift+Tab"}, Case{u"k", u"K"}, Case{u"7", u"7"}, Case{u"F13", u""},
          Case{u"Ctrl+", u""}, Case{u"Hyper+A", u""}, Case{u"", u""}}) {
        // SCOPED_TRACE wants narrow text, so the case is converted to UTF-8 to name the failing
        // row.
        SCOPED_TRACE(platform::ToUtf8(c.text));
        const auto shortcut = ParseShortCut(c.text);
        // A text that does not parse compares as the empty string, which is what the table writes
        // for it.
        EXPECT_EQ(shortcut ? ShortCutText(*shortcut) : u"", c.written);
    }
}

// StripAccelerator drops only the & mark and keeps "(U)", PlainCaption also drops the whole "(&U)"
// group, and "&&" stands for one literal ampersand, so "R&&D (&X)" becomes "R&D " with its
// trailing space.
TEST(MenuCaptions, MatchAsShownWithoutMarksOrPlain) {
    EXPECT_EQ(StripAccelerator(u"元に戻す(&U)"), u"元に戻す(U)");
    EXPECT_EQ(PlainCaption(u"元に戻す(&U)"), u"元に戻す");
    EXPECT_EQ(PlainCaption(u"R&&D (&X)"), u"R&D ");
    TMainMenu menu(u"Menu");
    TAction undo(u"UndoAction", u"元に戻す(&U)");
    auto& edit = menu.Items.Add(u"編集(&E)");
    edit.Add(undo);
    using Path = std::vector<std::u16string>;
    // FindPath matches each level in any of three spellings: as written, plain, or with the mark
    // stripped.
    for (const auto& path : {Path{u"編集(&E)", u"元に戻す(&U)"}, Path{u"編集", u"元に戻す"},
                             Path{u"編集(E)", u"元に戻す(U)"}}) {
        EXPECT_EQ(menu.FindPath(path), edit.Items()[0].get());
    }
    // A path resolves from the top level, so a one-step path finds the top-level item and a child
    // caption alone finds nothing.
    EXPECT_EQ(menu.FindPath({u"編集"}), &edit);
    EXPECT_EQ(menu.FindPath({u"元に戻す"}), nullptr);
    // Hiding the action also hides its menu item from FindPath.
    undo.Visible = false;
    EXPECT_EQ(menu.FindPath({u"編集", u"元に戻す"}), nullptr);
}

// Header is aligned to the top, Sheet fills the client area and Footer sits at the bottom; Status
// gets no alignment here and is registered between Sheet and Footer, and HeaderEdit is registered
// inside Header.
class AlignedForm : public TForm {
  public:
    AlignedForm()
        : TForm(nullptr),
          Header(u"Header", 5, 5, 50, 40),
          HeaderEdit(u"HeaderEdit", 10, 8, 120),
          Sheet(u"Sheet", 0, 0, 10, 10),
          Footer(u"Footer", 0, 0, 10, 30),
          Status(u"Status") {
        Name = u"AlignedForm";
        ClientWidth = 400;
        ClientHeight = 300;
        Header.Align = TAlign::Top;
        Sheet.Align = TAlign::Client;
        Footer.Align = TAlign::Bottom;
        Register(Header);
        Register(HeaderEdit, &Header);
        Register(Sheet);
        Register(Status);
        Register(Footer);
    }
    TPanel Header;
    TEdit HeaderEdit;
    TPanel Sheet;
    TPanel Footer;
    TStatusBar Status;
};

// Traced on 400x300: Header takes its 40 of height across the full width at 0,0, the status bar
// takes 19 at the foot (y 281), Footer takes 30 above it (y 251), and Sheet gets 40 to 251, which
// is 211. The edit keeps its own 10,8 and comes out 21 high without being given a height. Lines
// follow registration order, not position.
TEST(Layout, TopAndBottomAlongTheEdgesTheClientInBetween) {
    AlignedForm form;
    form.Realign();
    EXPECT_EQ(LayoutText(form),
              "form AlignedForm \"\" 400x300 dialog Tahoma 8\n"
              "panel Header 0,0 400x40\n"
              "  edit HeaderEdit 10,8 120x21 \"\"\n"
              "panel Sheet 0,40 400x211\n"
              "statusbar Status 0,281 400x19\n"
              "panel Footer 0,251 400x30\n");
    // With a client height of 50, the 40 + 19 + 30 around it leave nothing, and Sheet's height
    // stops at 0 instead of going negative.
    form.ClientHeight = 50;
    form.Realign();
    EXPECT_EQ(LayoutLine(LayoutText(form), "Sheet"), "panel Sheet 0,40 400x0");
}

// Each bad script is refused whole: Load fails, the session counts as stopped, nothing is left
// pending, and the line number counts comments, blank lines and a CRLF ending as lines. The
// string_view literals keep the embedded zero bytes, which a plain char pointer would end at.
TEST(ScriptFormat, LinesThatAreNotUnderstoodStopBeforeAnythingRuns) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view script;
        const char* failure;
    };
    for (const auto& c : {
             Case{"click\n", "line 1: click needs a control"},
             Case{"# a comment\n\nclick A 1\n", "line 3: click: the cell is two numbers, COL ROW"},
             Case{"move Grid\n", "line 1: move needs a cell, COL ROW"},
             Case{"key Ctrl+Hyper\n", "line 1: not a key: Ctrl+Hyper"},
             Case{"key A B\n", "line 1: not a key: A"},
             Case{"answer maybe\n", "line 1: answer yes, no, ok or cancel"},
             Case{"choose List\n", "line 1: choose needs an item"},
             Case{"close now\n", "line 1: close takes nothing"},
             Case{"type x\r\njump\n", "line 2: not understood: jump"},
             // Text in another encoding: Shift_JIS, UTF-16 with and without its mark.
             Case{"# ok\ntype \x92\xC7\x89\xC1\nclose\n",
                  "line 2: not UTF-8 text (save the script as UTF-8)"},
             Case{"\xFF\xFEt\0y\0"sv, "line 1: not UTF-8 text (save the script as UTF-8)"},
             Case{"close\nt\0y\0p\0e\0"sv, "line 2: not UTF-8 text (save the script as UTF-8)"},
         }) {
        SCOPED_TRACE(std::string(c.script));
        TScriptSession session;
        EXPECT_FALSE(session.Load(c.script));
        EXPECT_TRUE(session.Stopped());
        EXPECT_EQ(session.Failure(), c.failure);
        EXPECT_EQ(session.Pending(), 0u);
    }
    TScriptSession session;
    // "menu" becomes a host word whose handler fails with its own reason; it is never reached
    // here.
    session.AddWord("menu", [](const std::u16string& rest, std::string& reason) {
        reason = "menu " + platform::ToUtf8(rest);
        return false;
    });
    // The script loads, including a file path with a space in it and a popup with a cell and a
    // caption.
    EXPECT_TRUE(
        session.Load("answer yes\nfile /tmp/a b.lnjudge\npopup Grid 1 2 行の挿入\nmenu "
                     "追加テキスト欄\nclose\n"));
    EXPECT_EQ(session.Pending(), 5u);
    session.Run();
    EXPECT_EQ(session.Failure(), "line 3: no form is open for popup");
}

// A UTF-8 byte order mark before the first verb is skipped, both when loading and in
// CheckScriptText, which also accepts an empty script.
TEST(ScriptFormat, AByteOrderMarkIsPassedOver) {
    TScriptSession session;
    EXPECT_TRUE(session.Load("\xEF\xBB\xBFtype ○\nclose\n")) << session.Failure();
    EXPECT_EQ(session.Pending(), 2u);
    std::string failure;
    EXPECT_TRUE(CheckScriptText("", failure));
    EXPECT_TRUE(CheckScriptText("\xEF\xBB\xBFtype ○\r\n", failure));
}

}  // namespace
}  // namespace lithonote::ui
