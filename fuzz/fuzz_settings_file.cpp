// lnhost's settings file on any bytes: the JSON array read into the add-ons' settings container,
// the viewer's and the sheet's records read from it and built back into the file, which must
// read again. A file that is not a JSON array is refused with a message, never anything worse.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "host/settings_file.h"
#include "platform/file_bytes.h"
#include "sheet/sheet_settings.h"
#include "util/error/error_report.h"
#include "viewer/viewer_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lithonote::ClearErrorList();  // millions of inputs in one process
    using namespace lithonote;
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("lithonote_fuzz_" + std::to_string(::getpid()) + ".json");
    platform::WriteFileBytes(file, std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        host::SettingsFile settings(file);
        const auto container = settings.Container();
        TViewerSettings viewer;
        ReadViewerSettings(*container, viewer);
        TSheetSettings sheet;
        ReadSheetSettings(*container, sheet);
        TDwJsonObject viewer_built(u"");
        BuildViewerSettings(viewer_built, viewer);
        settings.Replace(u"TEXT_COLUMN_LOG_VIEWER_DLL", viewer_built);
        TDwJsonObject sheet_built(u"");
        BuildSheetSettings(sheet_built, sheet);
        settings.Replace(u"TEXT_COLUMN_PAVO_DLL", sheet_built);
        settings.Write();
    } catch (const std::runtime_error&) {
        return 0;  // what lnhost reports for a file that is not a JSON array
    }
    try {
        host::SettingsFile again(file);
    } catch (const std::runtime_error&) {
        __builtin_trap();  // a file lnhost wrote must read again
    }
    return 0;
}
