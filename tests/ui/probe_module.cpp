// A small module of the tests' own, loaded as the add-ons are: a modeless form with a main menu,
// a context menu, actions with shortcuts and an edit box, from which a modal form opens that
// asks a confirmation and a file. Its log tells the test what the module saw.
#include <memory>
#include <string>
#include <vector>

#include "abi/abi.h"
#include "ui/model/form.h"
#include "ui/model/presenter.h"
#include "util/error/error_report.h"

namespace {

using namespace lithonote::ui;

// A function-local static, so every form in the module shares one log that lasts across calls to
// probe_open and probe_log.
std::vector<std::u16string>& Log() {
    static std::vector<std::u16string> log;
    return log;
}

// A modal form opened by ChildAction; of its buttons only OkButton carries a modal result, so the
// other two just log what their dialog returned.
class ChildForm : public TForm {
  public:
    ChildForm()
        : TForm(nullptr),
          AskButton(u"AskButton", 8, 8, 75, 25, u"確認", TModalResult::None),
          FileButton(u"FileButton", 8, 40, 75, 25, u"ファイル", TModalResult::None),
          OkButton(u"OkButton", 8, 72, 75, 25, u"OK", TModalResult::Ok) {
        Name = u"ChildForm";
        Caption = u"子画面";
        ClientWidth = 100;
        ClientHeight = 110;
        AskButton.TabOrder = 0;
        FileButton.TabOrder = 1;
        OkButton.TabOrder = 2;
        AskButton.OnClick = [this](TControl&) {
            // The confirmation goes through the form's own message box, so a script's answer
            // decides it; Yes logs "yes" and any other result logs "no".
            const auto answer = ShowMessage(u"続けますか", u"確認",
                                            lithonote::platform::MessageBoxKind::Confirmation);
            Log().push_back(answer == lithonote::platform::MessageBoxResult::Yes ? u"yes" : u"no");
        };
        FileButton.OnClick = [this](TControl&) {
            // The file name is logged only when Execute succeeds; a cancelled dialog logs "file
            // cancelled".
            TFileDialog dialog{.Kind = TFileDialogKind::Open,
                               .Filter = u"判定表 (*.lnjudge)|*.lnjudge",
                               .DefaultExt = u"lnjudge",
                               .Options = kFileMustExist | kHideReadOnly};
            Log().push_back(Execute(dialog) ? u"file " + dialog.FileName : u"file cancelled");
        };
        Register(AskButton);
        Register(FileButton);
        Register(OkButton);
    }
    TButton AskButton, FileButton, OkButton;
};

// The modeless form the test opens: its actions are reached through the main menu and their
// shortcuts, NoteEdit has a context menu, and closing logs and frees the form.
class ProbeForm : public TForm {
  public:
    ProbeForm()
        : TForm(nullptr),
          TopPanel(u"TopPanel", 0, 0, 0, 33),
          NoteEdit(u"NoteEdit", 8, 6, 200),
          MessageButton(u"MessageButton", 0, 0, 75, 25, u"通知", TModalResult::None),
          StatusBar(u"StatusBar"),
          MainMenu(u"MainMenu"),
          EditPopup(u"EditPopup"),
          CutAction(u"CutAction", u"切り取り(&T)", {LetterKey(u'X'), TShiftState::Ctrl}),
          CopyAction(u"CopyAction", u"コピー(&C)", {LetterKey(u'C'), TShiftState::Ctrl}),
          PasteAction(u"PasteAction", u"貼り付け(&P)", {LetterKey(u'V'), TShiftState::Ctrl}),
          CountAction(u"CountAction", u"数える(&K)", {TKey::F2, TShiftState::None}),
          ChildAction(u"ChildAction", u"子画面(&O)...", {LetterKey(u'O'), TShiftState::Ctrl}) {
        Name = u"ProbeForm";
        Caption = u"試験画面";
        ClientWidth = 300;
        ClientHeight = 120;
        Border = TFormBorder::SizeableToolWindow;
        TopPanel.Align = TAlign::Top;
        MessageButton.Align = TAlign::Client;
        TopPanel.TabOrder = 0;
        // Both tab orders can be 0 because NoteEdit sits inside TopPanel and not beside it.
        NoteEdit.TabOrder = 0;
        MessageButton.TabOrder = 1;
        StatusBar.SimplePanel = true;
        NoteEdit.PopupMenu = &EditPopup;
        for (TAction* action : {&CutAction, &CopyAction, &PasteAction}) {
            Actions.Add(*action);
        }
        Actions.Add(CountAction);
        Actions.Add(ChildAction);
        CutAction.OnExecute = [this](TAction&) { Edit(TEditCommand::Cut); };
        CopyAction.OnExecute = [this](TAction&) { Edit(TEditCommand::Copy); };
        PasteAction.OnExecute = [this](TAction&) { Edit(TEditCommand::Paste); };
        // The text is one character, '0' plus the count after incrementing, so the third run shows
        // "count 3".
        CountAction.OnExecute = [this](TAction&) {
            StatusBar.SimpleText =
                u"count " + std::u16string(1, static_cast<char16_t>(u'0' + ++count_));
        };
        // The child lives on the stack for the length of ShowModal, which uses this form's
        // presenter and returns the child's result.
        ChildAction.OnExecute = [this](TAction&) {
            ChildForm child;
            const auto result = child.ShowModal(Presenter());
            Log().push_back(result == TModalResult::Ok ? u"child ok" : u"child cancelled");
        };
        // The message goes through the library's error reporting and not through this form.
        MessageButton.OnClick = [](TControl&) {
            lithonote::ShowErrorMessage(u"ライブラリからのお知らせ");
        };
        auto& edit = MainMenu.Items.Add(u"編集(&E)");
        edit.Add(CutAction);
        edit.Add(CopyAction);
        edit.Add(PasteAction);
        edit.AddSeparator();
        edit.Add(CountAction);
        MainMenu.Items.Add(u"ファイル(&F)").Add(ChildAction);
        // The popup's only item selects all the text in NoteEdit; OnPopup logs every time the menu
        // opens.
        EditPopup.Items.Add(u"すべて選択(&A)").OnClick = [this](TMenuItem&) {
            NoteEdit.EditCommand(TEditCommand::SelectAll);
        };
        EditPopup.OnPopup = [](TPopupMenu&) { Log().push_back(u"popup"); };
        Menu = &MainMenu;
        // Setting Free lets the form that probe_open made with new delete itself, so "destroyed"
        // follows "close" in the log.
        OnClose = [](TForm&, TCloseAction& action) {
            Log().push_back(u"close");
            action = TCloseAction::Free;
        };
        OnDestroy = [](TForm&) { Log().push_back(u"destroyed"); };
        Register(TopPanel);
        Register(NoteEdit, &TopPanel);
        Register(MessageButton);
        Register(StatusBar);
    }

    TPanel TopPanel;
    TEdit NoteEdit;
    TButton MessageButton;
    TStatusBar StatusBar;
    TMainMenu MainMenu;
    TPopupMenu EditPopup;
    TAction CutAction, CopyAction, PasteAction, CountAction, ChildAction;

  private:
    // Edit commands act on the focused control, whatever it is.
    void Edit(TEditCommand command) {
        // With no focused control, or one that refuses the command, the log records the miss
        // instead.
        if (ActiveControl() == nullptr || !ActiveControl()->EditCommand(command)) {
            Log().push_back(u"no edit command here");
        }
    }
    // Counts CountAction runs for the status text.
    int count_ = 0;
};

}  // namespace

// Opens the probe form modelessly through the presenter; it frees itself when closed.
LN_EXPORT void probe_open(TPresenter* presenter) {
    // Clearing here means probe_log reports only what happened since the latest open.
    Log().clear();
    (new ProbeForm)->Show(*presenter);
}

// What the module saw, one entry a line.
LN_EXPORT void probe_log(std::u16string* out) {
    // The output is cleared first, and each entry gets its own newline, so an empty log gives an
    // empty string.
    out->clear();
    for (const auto& line : Log()) {
        *out += line + u"\n";
    }
}
