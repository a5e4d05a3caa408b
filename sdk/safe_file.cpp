/*
 * Both calls go straight to the platform layer's functions of the same purpose, adding nothing.
 */
#include "sdk/safe_file.h"

#include "platform/file_bytes.h"

namespace lithonote::sdk {

void WriteFileSafely(const std::filesystem::path& file, std::string_view bytes) {
    platform::WriteFileBytes(file, bytes);
}

void CheckFileWritable(const std::filesystem::path& file) {
    platform::CheckFileWritable(file);
}

}  // namespace lithonote::sdk
