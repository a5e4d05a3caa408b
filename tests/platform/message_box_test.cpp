#include "platform/message_box.h"

#include <gtest/gtest.h>

namespace lithonote::platform {
namespace {

TEST(MessageBox, InstalledHandlerReceivesTextCaptionAndKind) {
    std::u16string seen_text, seen_caption;
    MessageBoxKind seen_kind = MessageBoxKind::Information;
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
    SetMessageBoxHandler(nullptr);
}

}  // namespace
}  // namespace lithonote::platform
