/*
 * Writes a rendered page to a temporary file beside the target, named with the process id and
 * opened exclusively, then flushes and syncs it before renaming it over the target. Any failure
 * removes the temporary and throws, naming the file and the system's reason.
 */
#include "host/render_output.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <system_error>

#include <unistd.h>

namespace lithonote::host {

void WriteRenderedFile(const std::filesystem::path& file, std::string_view bytes) {
    const auto fail = [&](const std::string& what) {
        throw std::runtime_error("cannot write " + file.string() + ": " + what);
    };
    auto temporary = file;
    temporary += ".tmp-" + std::to_string(::getpid());
    std::FILE* out = std::fopen(temporary.string().c_str(), "wbx");
    if (out == nullptr) {
        fail(std::error_code(errno, std::generic_category()).message());
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() &&
                         std::fflush(out) == 0 && ::fsync(::fileno(out)) == 0;
    // Saved before fclose can overwrite errno, so a write or sync failure reports its own cause.
    const int saved = errno;
    if (std::fclose(out) != 0 || !written) {
        std::filesystem::remove(temporary);
        fail(std::error_code(written ? errno : saved, std::generic_category()).message());
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary);
        fail(error.message());
    }
}

}  // namespace lithonote::host
