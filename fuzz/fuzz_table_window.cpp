// The judgement table window, opened from the editor window's menu and played as a person's
// session from any text read as a script: keys, typed text, cells, menu and context menu
// commands, undo, and its file dialogs answered from the input: a table the session saved, the
// input itself as a table file, a missing file, a folder, cancel.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "fuzz/editor_session.h"
#include "platform/file_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lithonote::fuzzing;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path folder = ScratchFolder();
    // Nothing saved by an earlier input is there to read; the input is there as "input.lnjudge".
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "folder.lnjudge");
    lithonote::platform::WriteFileBytes(folder / "input.lnjudge", input);
    PlayEditor("command 設定(&S)/判定表の設定\n", ScriptOf(input, folder.string()));
    return 0;
}
