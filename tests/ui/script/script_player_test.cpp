// The script read once into typed actions, and the scripted session handing each verb's inputs to
// the form: what a line carries, why a bad line is refused, and the inputs a scroll or a drag
// becomes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/utf8.h"
#include "ui/model/form.h"
#include "ui/script/script_action.h"
#include "ui/script/script_session.h"

namespace lithonote::ui {
namespace {

using platform::MessageBoxResult;

// Ties every compared member into one tuple of references so a single == checks them all; the line
// number is left out and checked on its own.
auto Fields(const TScriptAction& a) {
    return std::tie(a.verb, a.word, a.control, a.text, a.col, a.row, a.key, a.answer, a.cancel,
                    a.scroll_by, a.horizontal, a.amount, a.from, a.to);
}

// Written with a stream: a chain of string temporaries trips the optimiser's overflow check.
std::string Describe(const TScriptAction& a) {
    // Describes an action for the failure message, with the enums printed as their integer values.
    std::ostringstream text;
    text << WordOf(a) << " control=" << platform::ToUtf8(a.control)
         << " text=" << platform::ToUtf8(a.text) << " cell=" << a.col << "," << a.row
         << " key=" << platform::ToUtf8(ShortCutText(a.key))
         << " answer=" << static_cast<int>(a.answer) << " cancel=" << a.cancel
         << " by=" << static_cast<int>(a.scroll_by) << " h=" << a.horizontal
         << " amount=" << a.amount << " drag=" << a.from.x << "," << a.from.y << "-" << a.to.x
         << "," << a.to.y;
    return text.str();
}

// Each line is parsed alone with "menu" registered as a host word, and the designated initialisers
// leave every other field at its default. Because "scroll Grid wheel 2" leaves scroll_by unset yet
// must equal the -3 case's explicit Wheel, Wheel is the default. Likewise "popup Grid 1 2" keeps
// its cell at the default and carries "1 2" as the caption.
TEST(ScriptParsing, EachLineBecomesItsVerbWithWhatItCarries) {
    using V = TScriptVerb;
    struct Case {
        const char* line;
        TScriptAction action;
    };
    const TShortCut ctrl_z{TKey::Z, TShiftState::Ctrl};
    for (const auto& c : {
             Case{"click OkButton", {.verb = V::Click, .control = u"OkButton"}},
             Case{"click Grid 2 3", {.verb = V::Click, .control = u"Grid", .col = 2, .row = 3}},
             Case{"move Grid 0 10", {.verb = V::Move, .control = u"Grid", .col = 0, .row = 10}},
             Case{"type 液状化 12.5", {.verb = V::Type, .text = u"液状化 12.5"}},
             Case{"key Ctrl+Z", {.verb = V::Key, .text = u"Ctrl+Z", .key = ctrl_z}},
             Case{"choose List ◎ 良", {.verb = V::Choose, .control = u"List", .text = u"◎ 良"}},
             Case{"command 編集/元に戻す", {.verb = V::Command, .text = u"編集/元に戻す"}},
             Case{"popup Grid 行挿入", {.verb = V::Popup, .control = u"Grid", .text = u"行挿入"}},
             Case{"popup Grid 1 2 行挿入",
                  {.verb = V::Popup, .control = u"Grid", .text = u"行挿入", .col = 1, .row = 2}},
             // Numbers with no caption after them are the caption.
             Case{"popup Grid 1 2", {.verb = V::Popup, .control = u"Grid", .text = u"1 2"}},
             Case{"close", {.verb = V::Close}},
             Case{"show", {.verb = V::Show}},
             Case{"answer no", {.verb = V::Answer, .answer = MessageBoxResult::No}},
             Case{"answer cancel", {.verb = V::Answer, .answer = MessageBoxResult::Cancel}},
             Case{"file /tmp/a b.lnjudge", {.verb = V::File, .text = u"/tmp/a b.lnjudge"}},
             Case{"file cancel", {.verb = V::File, .cancel = true}},
             Case{"menu 追加テキスト欄",
                  {.verb = V::HostWord, .word = "menu", .text = u"追加テキスト欄"}},
             Case{"scroll Grid wheel 2", {.verb = V::Scroll, .control = u"Grid", .amount = 2}},
             Case{"scroll Grid wheel -3",
                  {.verb = V::Scroll,
                  .control = u"Grid",
                  .scroll_by = TScrollBy::Wheel,
                  .amount = -3}},
             Case{"scroll Grid line -1",
                  {.verb = V::Scroll,
                  .control = u"Grid",
                  .scroll_by = TScrollBy::Line,
                  .amount = -1}},
             Case{"scroll Grid page 4",
                  {.verb = V::Scroll,
                  .control = u"Grid",
                  .scroll_by = TScrollBy::Page,
                  .amount = 4}},
             Case{"scroll Grid to 120",
                  {.verb = V::Scroll,
                  .control = u"Grid",
                  .scroll_by = TScrollBy::Position,
                  .amount = 120}},
             Case{"scroll Grid hline 2",
                  {.verb = V::Scroll,
                  .control = u"Grid",
                  .scroll_by = TScrollBy::Line,
                  .horizontal = true,
                  .amount = 2}},
             Case{"scroll Grid hpage -1",
                  {.verb = V::Scroll,
                  .control = u"Grid",
                  .scroll_by = TScrollBy::Page,
                  .horizontal = true,
                  .amount = -1}},
             Case{"scroll Grid hto 0",
                  {.verb = V::Scroll,
                  .control = u"Grid",
                  .scroll_by = TScrollBy::Position,
                  .horizontal = true,
                  .amount = 0}},
             Case{"drag Grid 64 5 90 -2",
                  {.verb = V::Drag, .control = u"Grid", .from = {64, 5}, .to = {90, -2}}},
         }) {
        SCOPED_TRACE(c.line);
        std::vector<TScriptAction> actions;
        std::string failure;
        // ParseScript takes the script, the host words, the list to fill and the reason for a
        // refusal; the ASSERTs stop the case before actions[0] is read.
        ASSERT_TRUE(ParseScript(c.line, {"menu"}, actions, failure)) << failure;
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_TRUE(Fields(actions[0]) == Fields(c.action))
            << "got      " << Describe(actions[0]) << "\nexpected " << Describe(c.action);
        // Lines are numbered from 1.
        EXPECT_EQ(actions[0].line, 1);
    }
}

// The unit must be one of the seven listed (there is no hwheel), a count must read as a whole
// number in range, so 99999999999 fails as not a number rather than as out of range, a line count
// must stay within ±1000, a position must lie within 0 to 65535, and a drag takes exactly four
// numbers.
TEST(ScriptParsing, BadScrollAndDragLinesAreRefusedWithTheReason) {
    struct Case {
        const char* line;
        const char* failure;
    };
    for (const auto& c : {
             Case{"scroll", "line 1: scroll needs a control"},
             Case{"scroll Grid",
                  "line 1: scroll: the unit is wheel, line, page, to, hline, hpage or hto"},
             Case{"scroll Grid lines 2",
                  "line 1: scroll: the unit is wheel, line, page, to, hline, hpage or hto"},
             Case{"scroll Grid hwheel 2",
                  "line 1: scroll: the unit is wheel, line, page, to, hline, hpage or hto"},
             Case{"scroll Grid wheel", "line 1: scroll wheel needs a whole number"},
             Case{"scroll Grid page two", "line 1: scroll page needs a whole number"},
             Case{"scroll Grid line 1.5", "line 1: scroll line needs a whole number"},
             Case{"scroll Grid line 99999999999", "line 1: scroll line needs a whole number"},
             Case{"scroll Grid line 1001", "line 1: scroll line: the count is from -1000 to 1000"},
             Case{"scroll Grid to -1", "line 1: scroll to: the position is from 0 to 65535"},
             Case{"scroll Grid hto 65536", "line 1: scroll hto: the position is from 0 to 65535"},
             Case{"scroll Grid line 1 2", "line 1: scroll: too much on the line"},
             Case{"drag", "line 1: drag needs a control"},
             Case{"drag Grid 1 2 3", "line 1: drag needs four numbers, X Y X2 Y2"},
             Case{"drag Grid 1 2 x 4", "line 1: drag needs four numbers, X Y X2 Y2"},
             Case{"drag Grid 1 2 3 4 5", "line 1: drag: too much on the line"},
             // Cells have no sign.
             Case{"click Grid -1 2", "line 1: click: the cell is two numbers, COL ROW"},
             Case{"move Grid +1 2", "line 1: move: the cell is two numbers, COL ROW"},
         }) {
        SCOPED_TRACE(c.line);
        std::vector<TScriptAction> actions;
        std::string failure;
        // No host words are registered here, and every failure carries its line number.
        EXPECT_FALSE(ParseScript(c.line, {}, actions, failure));
        EXPECT_EQ(failure, c.failure);
    }
}

// A form that writes down every input handed to it, before it routes it.
class RecordingForm final : public TForm {
  public:
    // Sheet is a plain 200x100 panel, so the inputs it receives carry no grid cell.
    RecordingForm() : TForm(nullptr), Sheet(u"Sheet", 0, 0, 200, 100) {
        Name = u"RecordingForm";
        Register(Sheet);
    }
    // Records each input and then hands it to TForm::Perform, so routing still happens. kKinds and
    // kBy are indexed by the enums' integer values and must stay in their order. A scroll logs its
    // unit, direction and event.index, which carries the amount; any other input aimed at a
    // control logs its point and cell.
    void Perform(const TInputEvent& event) override {
        static const char* const kKinds[] = {"key",    "text",    "down", "move",  "up",
                                             "choose", "context", "menu", "close", "scroll"};
        std::ostringstream line;
        line << kKinds[static_cast<int>(event.kind)];
        if (event.control != nullptr) {
            line << " " << platform::ToUtf8(event.control->Name);
        }
        if (event.kind == TInputKind::Scroll) {
            static const char* const kBy[] = {"wheel", "line", "page", "position"};
            line << " " << kBy[static_cast<int>(event.scroll_by)]
                 << (event.horizontal ? " horizontal " : " vertical ") << event.index;
        } else if (event.control != nullptr) {
            line << " at " << event.x << "," << event.y << " cell " << event.col << ","
                 << event.row;
        }
        inputs.push_back(line.str());
        TForm::Perform(event);
    }

    TPanel Sheet;
    std::vector<std::string> inputs;
};

TEST(ScriptedSession, ScrollsAndDragsReachTheControlAsTheirInputs) {
    TScriptSession session;
    RecordingForm form;
    // Showing the form through the session is what lets the script's verbs reach it.
    form.Show(session);
    // Traced: "hpage -1" arrives as page horizontal -1 and "to 40" as position vertical 40. A drag
    // becomes a down at its first point, a move and an up at its second, even outside the panel at
    // y -2. A click with no cell becomes a down and an up at 0,0, and a panel reports cell -1,-1.
    ASSERT_TRUE(
        session.Load("scroll Sheet wheel -2\n"
                     "scroll Sheet line 3\n"
                     "scroll Sheet hpage -1\n"
                     "scroll Sheet to 40\n"
                     "scroll Sheet hto 7\n"
                     "drag Sheet 64 5 90 -2\n"
                     "click Sheet\n"))
        << session.Failure();
    session.Run();
    // Not stopped means all seven lines ran.
    EXPECT_FALSE(session.Stopped()) << session.Failure();
    EXPECT_EQ(form.inputs, (std::vector<std::string>{
                               "scroll Sheet wheel vertical -2",
                               "scroll Sheet line vertical 3",
                               "scroll Sheet page horizontal -1",
                               "scroll Sheet position vertical 40",
                               "scroll Sheet position horizontal 7",
                               "down Sheet at 64,5 cell -1,-1",
                               "move Sheet at 90,-2 cell -1,-1",
                               "up Sheet at 90,-2 cell -1,-1",
                               "down Sheet at 0,0 cell -1,-1",
                               "up Sheet at 0,0 cell -1,-1",
                           }));
}

// Load succeeds each time, because control names and the open form are checked only when a line
// runs. A run stops at the first failing line, after any earlier line such as "answer yes" has
// run, and whatever remained is dropped.
TEST(ScriptedSession, AScrollOrDragOfNoControlOrWithNoFormStopsTheRun) {
    struct Case {
        const char* script;
        bool form_open;
        const char* failure;
    };
    for (const auto& c : {
             Case{"scroll Sheet wheel 1\nscroll Missing line 1\n", true,
                  "line 2: the form has no control Missing"},
             Case{"drag Missing 1 2 3 4\n", true, "line 1: the form has no control Missing"},
             Case{"answer yes\nscroll Sheet page 1\n", false, "line 2: no form is open for scroll"},
             Case{"drag Sheet 1 2 3 4\n", false, "line 1: no form is open for drag"},
         }) {
        SCOPED_TRACE(c.script);
        TScriptSession session;
        RecordingForm form;
        // Without Show the session has no form, so scroll and drag have nothing to reach.
        if (c.form_open) {
            form.Show(session);
        }
        ASSERT_TRUE(session.Load(c.script)) << session.Failure();
        session.Run();
        EXPECT_TRUE(session.Stopped());
        EXPECT_EQ(session.Failure(), c.failure);
        EXPECT_EQ(session.Pending(), 0u);
    }
}

}  // namespace
}  // namespace lithonote::ui
