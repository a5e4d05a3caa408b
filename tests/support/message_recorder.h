// Collects the message boxes shown while it lives, instead of showing them.
#pragma once
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace lithonote::testing {

class MessageRecorder {
  public:
    // Every box shown while the recorder lives is answered Ok without appearing, and is appended
    // to the three vectors in step, so index i of each describes the same box.
    MessageRecorder() {
        platform::SetMessageBoxHandler([this](const std::u16string& text,
                                              const std::u16string& caption,
                                              platform::MessageBoxKind kind) {
            texts.push_back(text);
            captions.push_back(caption);
            kinds.push_back(kind);
            return platform::MessageBoxResult::Ok;
        });
    }
    // Copying is deleted because the handler captures this.
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    // Resets to no handler rather than to any earlier one.
    ~MessageRecorder() { platform::SetMessageBoxHandler(nullptr); }

    std::vector<std::u16string> texts;
    std::vector<std::u16string> captions;
    std::vector<platform::MessageBoxKind> kinds;
};

}  // namespace lithonote::testing
