/*
 * Checks the two ways a message box is shown. SetMessageBoxHandler installs a handler, and
 * ShowMessageBox passes that handler its text, caption and kind and returns its answer.
 * PrintMessageBox writes a single line to stderr instead.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

namespace lithonote::platform {
namespace {

TEST(MessageBox, InstalledHandlerReceivesTextCaptionAndKind) {
    std::u16string seen_text, seen_caption;
    MessageBoxKind seen_kind = MessageBoxKind::Information;
    // The lambda records what it is given and answers Yes, so the checks below show ShowMessageBox
    // handing its answer straight back.
    SetMessageBoxHandler(
        [&](const std::u16string& text, const std::u16string& caption, MessageBoxKind kind) {
            seen_text = text;
            seen_caption = caption;
            seen_kind = kind;
            return MessageBoxResult::Yes;
        });
    EXPECT_EQ(ShowMessageBox(u"保存しますか", u"確認", MessageBoxKind::Confirmation),
              MessageBoxResult::Yes);
    EXPECT_EQ(seen_text, u"保存しますか");
    EXPECT_EQ(seen_caption, u"確認");
    EXPECT_EQ(seen_kind, MessageBoxKind::Confirmation);
    // Resets the handler to nullptr so it does not outlive the locals its lambda captures by
    // reference.
    SetMessageBoxHandler(nullptr);
}

TEST(MessageBox, PrintedBoxIsOneLineOnStderrAndDeclinesQuestions) {
    struct Case {
        const char16_t* caption;
        MessageBoxKind kind;
        const char* line;
        MessageBoxResult result;
    };
    // With a caption the line is caption, colon, blank, text; an empty caption leaves just the
    // text. A confirmation is answered No, an error Ok.
    for (const auto& c :
         {Case{u"確認", MessageBoxKind::Confirmation, "確認: 判定表を初期化します\n",
               MessageBoxResult::No},
          Case{u"", MessageBoxKind::Error, "判定表を初期化します\n", MessageBoxResult::Ok}}) {
        testing::internal::CaptureStderr();
        const MessageBoxResult result = PrintMessageBox(u"判定表を初期化します", c.caption, c.kind);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        EXPECT_EQ(result, c.result);
    }
}

}  // namespace
}  // namespace lithonote::platform
