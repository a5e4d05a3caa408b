#include "platform/message_box.h"

#include <utility>

namespace lithonote::platform {
namespace {
MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}
}  // namespace

MessageBoxResult ShowMessageBox(const std::u16string& text, const std::u16string& caption,
                                MessageBoxKind kind) {
    if (const auto& handler = Handler()) {
        return handler(text, caption, kind);
    }
    return ShowNativeMessageBox(text, caption, kind);
}

void SetMessageBoxHandler(MessageBoxHandler handler) {
    Handler() = std::move(handler);
}

}  // namespace lithonote::platform
