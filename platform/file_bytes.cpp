#include "platform/file_bytes.h"

#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "platform/file_replacement_native.h"

namespace lithonote::platform {

std::string DescribeFile(const std::filesystem::path& file) {
    const std::u8string name = file.u8string();
    // Appended piece by piece: GCC 12 warns wrongly of overlap on "'" + name + "'".
    std::string quoted(1, '\'');
    quoted.append(name.begin(), name.end());
    quoted += '\'';
    return quoted;
}

std::string PathProblem(const std::error_code& error) {
    if (error == std::errc::no_such_file_or_directory) {
        return "no such file";
    }
    if (error == std::errc::too_many_symbolic_link_levels) {
        return "a loop of symbolic links, or too many levels of them";
    }
    if (error == std::errc::not_a_directory) {
        return "a part of its path is a file, not a folder";
    }
    if (error == std::errc::permission_denied) {
        return "permission denied";
    }
    if (error == std::errc::filename_too_long) {
        return "the name is too long";
    }
    return error.message();
}

namespace {

// Opens the file for reading, or raises the error that names why not.
void OpenForReading(std::ifstream& in, const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        throw EFileError("cannot read " + DescribeFile(file) + ": it is a folder");
    }
    in.open(file, std::ios::binary);
    if (!in) {
        // A path the system cannot follow is not a missing file: say what stopped it.
        static_cast<void>(std::filesystem::status(file, error));
        throw EFileError("cannot open file " + DescribeFile(file) + ": " +
                         (error ? PathProblem(error) : "not readable"));
    }
}

}  // namespace

std::string ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in;
    OpenForReading(in, file);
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
        throw EFileError("cannot read file " + DescribeFile(file));
    }
    return bytes;
}

TFileBytesReader::TFileBytesReader(const std::filesystem::path& file) : file_(file) {
    // Unbuffered: the pieces are the reader's buffer, and nothing else is held.
    in_.rdbuf()->pubsetbuf(nullptr, 0);
    OpenForReading(in_, file);
}

bool TFileBytesReader::Read(std::string& bytes, std::size_t size) {
    const std::size_t before = bytes.size();
    bytes.resize(before + size);
    in_.read(bytes.data() + before, static_cast<std::streamsize>(size));
    bytes.resize(before + static_cast<std::size_t>(in_.gcount()));
    if (in_.bad()) {
        throw EFileError("cannot read file " + DescribeFile(file_));
    }
    return bytes.size() > before;
}

void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes) {
    TFileBytesWriter writer(file);
    writer.Write(bytes);
    writer.Close();
}

TFileStamp StampFile(const std::filesystem::path& file) {
    std::error_code e;
    TFileStamp s;
    s.exists = std::filesystem::exists(file, e);
    if (s.exists) {
        s.size = std::filesystem::file_size(file, e);
        s.modified = std::filesystem::last_write_time(file, e).time_since_epoch().count();
        s.inode = std::filesystem::hard_link_count(file, e);
    }
    return s;
}
void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes,
                    const TFileStamp* expected) {
    if (expected != nullptr && !(StampFile(file) == *expected)) {
        throw EFileChanged("the file " + DescribeFile(file) + " was changed by another program");
    }
    WriteFileBytes(file, bytes);
}
std::filesystem::path WriteNewFileBeside(const std::filesystem::path& file,
                                         std::string_view bytes) {
    for (int i = 1;; ++i) {
        std::filesystem::path name =
            file.parent_path() /
            (file.stem().string() + ".unsaved-" + std::to_string(i) + file.extension().string());
        if (!std::filesystem::exists(name)) {
            WriteFileBytes(name, bytes);
            return name;
        }
    }
}

void CheckFileWritable(const std::filesystem::path& file) {
    // The same steps as a real write up to its first byte; the probe's temporary file goes.
    const TFileBytesWriter::TReplacement probe(file);
}

std::filesystem::path FollowLinks(const std::filesystem::path& file) {
    // As the system does: a bounded number of links, each relative to its own folder.
    constexpr int kMostLinks = 40;
    std::filesystem::path path = file;
    std::error_code error;
    for (int i = 0; i < kMostLinks && std::filesystem::is_symlink(path, error); ++i) {
        const std::filesystem::path link = std::filesystem::read_symlink(path, error);
        if (error) {
            break;
        }
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return path;
}

std::filesystem::path TemporaryNameBeside(const std::filesystem::path& target) {
    std::random_device device;
    constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string random(16, '0');
    for (char& c : random) {
        c = kDigits[device() % (sizeof kDigits - 1)];
    }
    std::filesystem::path name = ".";
    name += target.filename();
    name += "." + random + ".tmp";
    return target.parent_path() / name;
}

TFileBytesWriter::TFileBytesWriter(const std::filesystem::path& file)
    : replacement_(std::make_unique<TReplacement>(file)) {}

TFileBytesWriter::~TFileBytesWriter() = default;

void TFileBytesWriter::Write(std::string_view bytes) {
    if (!replacement_) {
        throw EFileError("the file is already closed");
    }
    replacement_->Write(bytes);
}

void TFileBytesWriter::Close() {
    if (!replacement_) {
        return;
    }
    // Whether or not the replacement succeeds, the writer is done with it.
    std::unique_ptr<TReplacement> replacement = std::move(replacement_);
    replacement->Commit();
}

}  // namespace lithonote::platform
