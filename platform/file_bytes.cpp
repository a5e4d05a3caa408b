#include "platform/file_bytes.h"

#include <fstream>
#include <iterator>

namespace lithonote::platform {

std::string ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw EFileError("cannot open file '" + file.string() + "'");
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw EFileError("cannot read file '" + file.string() + "'");
    }
    return bytes;
}

void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw EFileError("cannot create file '" + file.string() + "'");
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        throw EFileError("cannot write file '" + file.string() + "'");
    }
}

}  // namespace lithonote::platform
