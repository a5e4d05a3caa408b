// The editor window on a small boring, played as a person's session (through the forms' one
// input entry, with no screen) from any text read as a script: keys, typed text,
// clicks and drags on cells and row headers, menu and context menu commands, undo, and the
// judgement table window opened from it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/editor_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lithonote::fuzzing;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    PlayEditor({}, ScriptOf(input, ScratchFolder()));
    return 0;
}
