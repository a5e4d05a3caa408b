// A person's session with a modeless form of a loaded module: the module's own behaviour (the
// edit box, its actions and menus, the modal form and its dialogs, library messages) reached
// through the one input entry, as the add-ons' windows are.
#include <gtest/gtest.h>

#include <memory>

#include "platform/dynamic_library.h"
#include "ui/model/layout_text.h"
#include "ui/script/script_session.h"

namespace lithonote::ui {
namespace {

using platform::MessageBoxResult;

// Loads the ui_probe shared library from the executable's folder and lets its probe_open export
// open its form into the session; the module's log is read back through probe_log.
class ProbeSession : public ::testing::Test {
  protected:
    // module is declared before session, so session is destroyed first, while the library is still
    // loaded.
    void SetUp() override {
        module = std::make_unique<platform::DynamicLibrary>(
            platform::ExecutableDirectory() / platform::SharedLibraryFileName("ui_probe"));
        module->Find<void (*)(TPresenter*)>("probe_open")(&session);
        // Stops the test at once if probe_open opened no form, since every test acts on the
        // topmost one.
        ASSERT_NE(session.Topmost(), nullptr);
    }
    // A stopped session fails the test unless the test expected it; a form still open is closed
    // through its close box before the members are destroyed.
    void TearDown() override {
        if (!expect_stop) {
            EXPECT_FALSE(session.Stopped()) << session.Failure();
        }
        if (TForm* form = session.Topmost()) {
            form->Perform({.kind = TInputKind::CloseBox});
        }
    }
    std::u16string Log() const {
        std::u16string log;
        module->Find<void (*)(std::u16string*)>("probe_log")(&log);
        return log;
    }
    // Yields an empty string when no form is open, so comparisons fail instead of dereferencing
    // null.
    std::string Line(const std::string& name) const {
        return session.Topmost() != nullptr ? LayoutLine(LayoutText(*session.Topmost()), name)
                                            : std::string();
    }

    std::unique_ptr<platform::DynamicLibrary> module;
    TScriptSession session;
    // Set by a test only after it has checked that the run stopped with the expected failure.
    bool expect_stop = false;
};

TEST_F(ProbeSession, ShownWithItsLayoutMenusAndFocusOnTheFirstControl) {
    ASSERT_EQ(session.shown.size(), 1u);
    EXPECT_EQ(session.shown[0].layout,
              "form ProbeForm \"試験画面\" 300x120 sizeable Tahoma 8\n"
              "panel TopPanel 0,0 300x33 tab 0\n"
              "  edit NoteEdit 8,6 200x21 tab 0 focused \"\"\n"
              "button MessageButton 0,33 300x68 tab 1 \"通知\" none\n"
              "statusbar StatusBar 0,101 300x19 \"\"\n"
              "menu 編集(&E)\n"
              "menu 編集(&E)/切り取り(&T) Ctrl+X\n"
              "menu 編集(&E)/コピー(&C) Ctrl+C\n"
              "menu 編集(&E)/貼り付け(&P) Ctrl+V\n"
              "menu 編集(&E)/-\n"
              "menu 編集(&E)/数える(&K) F2\n"
              "menu ファイル(&F)\n"
              "menu ファイル(&F)/子画面(&O)... Ctrl+O\n");
}

// Six characters typed, Home, then Shift+Right twice selects 柱状; Ctrl+X leaves 図の記事. End and
// Ctrl+V append 柱状, and Shift+Left selects only the last character 状. The popup's select-all
// selects all six characters, shown as sel 0+6.
TEST_F(ProbeSession, CutCopyAndPasteActOnTheSelectionThroughTheClipboard) {
    session.Type(u"柱状図の記事").Key(u"Home").Key(u"Shift+Right").Key(u"Shift+Right");
    session.Key(u"Ctrl+X").Run();
    EXPECT_EQ(session.Clipboard().Text(), u"柱状");
    EXPECT_EQ(Line("NoteEdit"), "edit NoteEdit 8,6 200x21 tab 0 focused \"図の記事\"");
    session.Key(u"End").Key(u"Ctrl+V").Key(u"Shift+Left").Command(u"編集/コピー").Run();
    EXPECT_EQ(session.Clipboard().Text(), u"状");
    session.Popup(u"NoteEdit", u"すべて選択(&A)").Key(u"Ctrl+C").Run();
    EXPECT_EQ(session.Clipboard().Text(), u"図の記事柱状");
    EXPECT_EQ(Line("NoteEdit"), "edit NoteEdit 8,6 200x21 tab 0 focused \"図の記事柱状\" sel 0+6");
    EXPECT_EQ(Log(), u"popup\n");
}

TEST_F(ProbeSession, AShortcutRunsItsActionFromAnyControl) {
    // F2 runs the count from the edit box, from the button and through the menu path with its
    // accelerators, hence count 3.
    session.Key(u"F2").Click(u"MessageButton").Key(u"F2").Command(u"編集(&E)/数える(&K)").Run();
    EXPECT_EQ(Line("StatusBar"), "statusbar StatusBar 0,101 300x19 \"count 3\"");
    // Edit commands on a button do nothing; the action says so.
    session.Key(u"Ctrl+V").Run();
    EXPECT_NE(Log().find(u"no edit command here"), std::u16string::npos);
}

// Each answer is queued before the click that raises its dialog. The logs follow in order: the two
// confirmations, the chosen file, the cancelled file dialog, OK, then the reopened modal form
// closed by its close box.
TEST_F(ProbeSession, AModalFormTakesTheActionsUntilItClosesWithItsDialogsAnswered) {
    session.Key(u"Ctrl+O")
        .Answer(MessageBoxResult::No)
        .Click(u"AskButton")
        .Answer(MessageBoxResult::Yes)
        .Click(u"AskButton")
        .File(u"/tmp/表.lnjudge")
        .Click(u"FileButton")
        .FileCancel()
        .Click(u"FileButton")
        .Click(u"OkButton")
        .Key(u"Ctrl+O")
        .Close()
        .Run();
    EXPECT_EQ(Log(), u"no\nyes\nfile /tmp/表.lnjudge\nfile cancelled\nchild ok\nchild cancelled\n");
    ASSERT_EQ(session.messages.size(), 2u);
    EXPECT_EQ(session.messages[0].Text, u"続けますか");
    EXPECT_EQ(session.messages[0].Kind, platform::MessageBoxKind::Confirmation);
    // Back on the modeless form once the modal one closed.
    ASSERT_NE(session.Topmost(), nullptr);
    EXPECT_EQ(session.Topmost()->Name, u"ProbeForm");
    // The modeless form plus the modal form shown twice.
    EXPECT_EQ(session.shown.size(), 3u);
}

TEST_F(ProbeSession, ALibraryMessageOfTheModuleReachesTheSession) {
    session.Click(u"MessageButton").Run();
    ASSERT_EQ(session.messages.size(), 1u);
    EXPECT_EQ(session.messages[0].Text, u"ライブラリからのお知らせ");
    EXPECT_EQ(session.messages[0].Kind, platform::MessageBoxKind::Plain);
}

TEST_F(ProbeSession, ClosingRunsTheCloseHandlerOnceAndFreesTheForm) {
    session.Close().Run();
    EXPECT_EQ(session.Topmost(), nullptr);
    EXPECT_EQ(Log(), u"close\ndestroyed\n");
    // Nothing is left to act on.
    session.Key(u"F2").Run();
    EXPECT_TRUE(session.Stopped());
    EXPECT_EQ(session.Failure(), "line 2: no form is open for key");
    expect_stop = true;
}

TEST_F(ProbeSession, AConfirmationWithNoAnswerStopsTheRun) {
    // The unanswered confirmation is logged as no and stops the run at step 2, so OkButton is
    // never clicked and the modal form ends cancelled.
    session.Key(u"Ctrl+O").Click(u"AskButton").Click(u"OkButton").Run();
    EXPECT_TRUE(session.Stopped());
    EXPECT_EQ(session.Failure(), "line 2: a confirmation with no answer: 続けますか");
    EXPECT_EQ(Log(), u"no\nchild cancelled\n");
    expect_stop = true;
}

}  // namespace
}  // namespace lithonote::ui
