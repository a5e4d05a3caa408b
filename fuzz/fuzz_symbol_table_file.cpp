// The editor's judgement table file reader on any bytes, through a file as the editor reads one:
// detection, decoding, parsing and the rows. A table that was read writes back and reads again
// to the same rows.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/symbol_table_file.h"
#include "platform/file_bytes.h"
#include "util/error/error_report.h"

namespace {

bool SameRows(const lithonote::TtcSymbolCommentTable& a,
              const lithonote::TtcSymbolCommentTable& b) {
    if (a.RowCount() != b.RowCount()) {
        return false;
    }
    for (std::size_t i = 0; i < a.RowCount(); ++i) {
        if (a.Row(i).Symbol != b.Row(i).Symbol || a.Row(i).Comment != b.Row(i).Comment) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lithonote::ClearErrorList();  // millions of inputs in one process
    using namespace lithonote;
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("lithonote_fuzz_" + std::to_string(::getpid()) + ".lnjudge");
    SetShowMessages(false);
    platform::WriteFileBytes(file, std::string_view(reinterpret_cast<const char*>(data), size));
    TtcSymbolCommentTable table;
    if (!LoadSymbolTableFile(file, table)) {
        return 0;
    }
    TtcSymbolCommentTable again;
    if (!SaveSymbolTableFile(file, table) || !LoadSymbolTableFile(file, again) ||
        !SameRows(table, again)) {
        __builtin_trap();
    }
    return 0;
}
