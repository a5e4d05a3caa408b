// Line ends as the UI framework's string list leaves them when it splits a text into lines and
// joins them again: CR, LF and CR LF each become CR LF, and a last line without one gets one.
#pragma once
#include <string>

namespace lithonote::platform {

// Text already in CR LF throughout stays untouched.
void NormalizeLineEndsInPlace(std::u16string& text);

}  // namespace lithonote::platform
