// Where lnhost render's output files are written: every page file passes through here.
#pragma once
#include <filesystem>
#include <string_view>

namespace lithonote::host {

// Writes the bytes as the file: into an exclusive temporary beside it, flushed, then renamed
// over it, so that a reader never sees half a file. Throws std::runtime_error naming the file.
void WriteRenderedFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace lithonote::host
