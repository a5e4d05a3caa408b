// The Windows message box with the window that owns it chosen by the caller: the forms' own
// presenter puts a box over the form that asks.
#pragma once
#include <string>

#include "platform/message_box.h"

namespace lithonote::platform {

// A Plain box has no owner whatever is given.
MessageBoxResult ShowMessageBoxOwnedBy(void* owner, const std::u16string& text,
                                       const std::u16string& caption, MessageBoxKind kind);

}  // namespace lithonote::platform
