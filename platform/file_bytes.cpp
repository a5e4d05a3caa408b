#include "platform/file_bytes.h"

#include <fstream>
#include <iterator>

namespace lithonote::platform {
namespace {

// The file name for a message, in UTF-8 whatever the system's code page.
std::string Describe(const std::filesystem::path& file) {
    const std::u8string name = file.u8string();
    return "'" + std::string(name.begin(), name.end()) + "'";
}

}  // namespace

std::string ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw EFileError("cannot open file " + Describe(file));
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw EFileError("cannot read file " + Describe(file));
    }
    return bytes;
}

void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw EFileError("cannot create file " + Describe(file));
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        throw EFileError("cannot write file " + Describe(file));
    }
}

}  // namespace lithonote::platform
