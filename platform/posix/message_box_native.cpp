#include "platform/message_box.h"

namespace lithonote::platform {

// No screen to show a box on: the user reads it on stderr, and a question is declined.
MessageBoxResult ShowNativeMessageBox(const std::u16string& text, const std::u16string& caption,
                                      MessageBoxKind kind) {
    return PrintMessageBox(text, caption, kind);
}

}  // namespace lithonote::platform
