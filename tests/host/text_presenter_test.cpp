// The terminal presenter: a form asked control by control in tab order, then its buttons.
#include "host/text_presenter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace lithonote::host {
namespace {

using namespace lithonote::ui;

// A form whose tab orders differ from the order the controls are registered in: Combo 0, WidthEdit
// 1, Ok 2, Cancel 3, Check 4. The check box is still expected before the buttons, because the
// buttons are asked last whatever their tab order.
class SampleForm : public TForm {
  public:
    SampleForm()
        : TForm(nullptr),
          WidthLabel(u"WidthLabel", 0, 0, u"幅"),
          WidthEdit(u"WidthEdit", 0, 0, 50),
          Combo(u"Combo", 0, 0, 50),
          Check(u"Check", 0, 0, 50, u"凡例"),
          Ok(u"Ok", 0, 0, 75, 25, u"設定", TModalResult::Ok),
          Cancel(u"Cancel", 0, 0, 75, 25, u"キャンセル", TModalResult::Cancel) {
        Caption = u"描画設定";
        WidthLabel.FocusControl = &WidthEdit;
        // With DigitsOnly set, the answer "1a2" in the first session ends as "12": the letter is
        // dropped.
        WidthEdit.DigitsOnly = true;
        WidthEdit.Text = u"600";
        Combo.Items = {u"標高", u"記事"};
        Combo.TabOrder = 0;
        WidthEdit.TabOrder = 1;
        Ok.TabOrder = 2;
        Cancel.TabOrder = 3;
        Check.TabOrder = 4;
        Register(WidthLabel);
        Register(WidthEdit);
        Register(Combo);
        Register(Check);
        Register(Ok);
        Register(Cancel);
    }
    TLabel WidthLabel;
    TEdit WidthEdit;
    TComboBox Combo;
    TCheckBox Check;
    TButton Ok, Cancel;
};

// One scripted run: the lines fed to the presenter, then the modal result and the control values
// expected after it.
struct Session {
    const char* name;
    std::string input;
    TModalResult result;
    std::u16string width;
    std::int32_t item;
    bool checked;
};

class TextPresenterSession : public ::testing::TestWithParam<Session> {};

TEST_P(TextPresenterSession, AnswersChangeTheControls) {
    const auto& c = GetParam();
    std::istringstream in(c.input);
    std::ostringstream out;
    TTextPresenter presenter(in, out);
    SampleForm form;
    EXPECT_EQ(form.ShowModal(presenter), c.result);
    EXPECT_EQ(form.ModalResult, c.result);
    EXPECT_EQ(form.WidthEdit.Text, c.width);
    EXPECT_EQ(form.Combo.ItemIndex, c.item);
    EXPECT_EQ(form.Check.Checked, c.checked);
    // Asked in tab order: the list, the width (with its label), the check box, the buttons.
    const std::string shown = out.str();
    const auto at = [&](const char* text) { return shown.find(text); };
    EXPECT_LT(at("描画設定"), at("記事"));
    EXPECT_LT(at("記事"), at("幅 ["));
    EXPECT_LT(at("幅 ["), at("凡例"));
    EXPECT_LT(at("凡例"), at("1) 設定"));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TextPresenterSession,
    ::testing::Values(
        Session{"AllChangedAndConfirmed", "2\n1a2\ny\n1\n", TModalResult::Ok, u"12", 1, true},
        Session{"EmptyAnswersKeepValues", "\n\n\n2\n", TModalResult::Cancel, u"600", -1, false},
        Session{"BadChoicesAskedAgain", "9\n\nn\n0\nx\n1\n", TModalResult::Ok, u"600", -1, false},
        Session{"EndOfInputCancels", "1\n77\n", TModalResult::Cancel, u"77", 0, false}),
    [](const auto& param_info) { return param_info.param.name; });

// The input is empty, so this passes only because Message prints its text and answers Ok without
// reading a line.
TEST(TextPresenter, MessagesArePrinted) {
    std::istringstream in;
    std::ostringstream out;
    TTextPresenter presenter(in, out);
    EXPECT_EQ(presenter.Message({u"失敗しました", u"", platform::MessageBoxKind::Error}),
              platform::MessageBoxResult::Ok);
    EXPECT_EQ(out.str(), "失敗しました\n");
}

}  // namespace
}  // namespace lithonote::host
