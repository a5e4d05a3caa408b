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
    std::string bytes;
    // A file of known size is read in one piece; then whatever follows (all of a pipe).
    if (in.seekg(0, std::ios::end)) {
        const std::streamoff size = in.tellg();
        in.seekg(0, std::ios::beg);
        if (size > 0) {
            bytes.resize(static_cast<std::size_t>(size));
            in.read(bytes.data(), static_cast<std::streamsize>(size));
            bytes.resize(static_cast<std::size_t>(in.gcount()));
        }
    }
    in.clear(in.rdstate() & std::ios::badbit);
    if (!in.bad()) {
        bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (in.bad()) {
        throw EFileError("cannot read file " + Describe(file));
    }
    return bytes;
}

void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes) {
    TFileBytesWriter writer(file);
    writer.Write(bytes);
    writer.Close();
}

TFileBytesWriter::TFileBytesWriter(const std::filesystem::path& file)
    : file_(file), out_(file, std::ios::binary | std::ios::trunc) {
    if (!out_) {
        throw EFileError("cannot create file " + Describe(file_));
    }
}

void TFileBytesWriter::Write(std::string_view bytes) {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out_) {
        throw EFileError("cannot write file " + Describe(file_));
    }
}

void TFileBytesWriter::Close() {
    out_.close();
    if (!out_) {
        throw EFileError("cannot write file " + Describe(file_));
    }
}

}  // namespace lithonote::platform
