#include <cstdio>

#include "platform/message_box.h"
#include "platform/utf8.h"

namespace lithonote::platform {

// No screen to show a box on: the user reads it on stderr, and a question is declined.
MessageBoxResult ShowNativeMessageBox(const std::u16string& text, const std::u16string& caption,
                                      MessageBoxKind kind) {
    const std::string line = caption.empty() ? ToUtf8(text) : ToUtf8(caption) + ": " + ToUtf8(text);
    std::fprintf(stderr, "%s\n", line.c_str());
    return kind == MessageBoxKind::Confirmation ? MessageBoxResult::No : MessageBoxResult::Ok;
}

}  // namespace lithonote::platform
