/*
 * Reads and writes whole files, failing with EFileError messages that name the file. Reads go
 * through OpenForReading, which tells a folder or an unfollowable path apart from an unreadable
 * file. Every write goes through TFileBytesWriter, which owns one TReplacement: the replacement is
 * made with its temporary file, fed by Write and committed once by Close. DescribeChange and
 * CheckUnchanged turn two differing stamps into an EFileChanged message. KeptBeside turns a failed
 * write in place into an error that names the kept temporary file.
 */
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
    // Asked first so that a folder is reported as a folder, not as an unreadable file; the error
    // code keeps a missing path from throwing here.
    if (std::filesystem::is_directory(file, error)) {
        throw EFileError("cannot read " + DescribeFile(file) + ": it is a folder");
    }
    in.open(file, std::ios::binary);
    if (!in) {
        // A path the system cannot follow is not a missing file: say what stopped it.
        static_cast<void>(std::filesystem::status(file, error));
        // When status gives no error the path itself can be followed, so the failure is put down
        // to reading.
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
        // A reported size of 0 reads nothing here, and whatever the stream still yields comes
        // through the append below.
        if (size > 0) {
            bytes.resize(static_cast<std::size_t>(size));
            in.read(bytes.data(), static_cast<std::streamsize>(size));
            // Cut back to what actually came when the file is shorter than its size said: 10
            // reported and 7 read keeps 7.
            bytes.resize(static_cast<std::size_t>(in.gcount()));
        }
    }
    // Keeps only badbit: the failbit or eofbit left by a failed seek or a short read would
    // otherwise stop the append from reading anything.
    in.clear(in.rdstate() & std::ios::badbit);
    if (!in.bad()) {
        bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Only a real read error throws; reaching the end is the normal way out.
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

// Grows the string by `size`, reads into the new room and cuts it back to what came: 10 bytes
// held, size 4 and 3 read gives 13 and true. At the end nothing comes and it gives false. The
// eofbit and failbit set by then stay, so later calls give false too.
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

TFileStamp WriteFileBytes(const std::filesystem::path& file, std::string_view bytes,
                          const TFileStamp* expected) {
    // Should Write throw, the writer's destructor drops the temporary file and the target keeps
    // its old content.
    TFileBytesWriter writer(file, expected);
    writer.Write(bytes);
    return writer.Close();
}

void CheckFileWritable(const std::filesystem::path& file) {
    // The same steps as a real write up to its first byte; the probe's temporary file goes.
    const TFileBytesWriter::TReplacement probe(file, nullptr);
}

namespace {

// What another program did to the file, for the message; empty when nothing.
std::string DescribeChange(const TFileStamp& was, const TFileStamp& now) {
    // Checked from the coarsest difference to the finest, and only the first one is told: a file
    // grown from 100 to 120 bytes with a new time gives "its size went from 100 to 120 bytes".
    if (was == now) {
        return {};
    }
    if (was.exists != now.exists) {
        return was.exists ? "it was deleted" : "it was created";
    }
    if (was.device != now.device || was.file != now.file) {
        return "it was replaced by another file";
    }
    if (was.size != now.size) {
        return "its size went from " + std::to_string(was.size) + " to " +
               std::to_string(now.size) + " bytes";
    }
    // The stamps differ while existence, identity and size agree, so only the time fields are
    // left.
    return "its modification time changed";
}

}  // namespace

void CheckUnchanged(const std::filesystem::path& file, const TFileStamp& expected,
                    const TFileStamp& now) {
    const std::string change = DescribeChange(expected, now);
    if (!change.empty()) {
        throw EFileChanged("cannot write " + DescribeFile(file) +
                           ": another program changed it since it was read (" + change + ")");
    }
}

EFileError KeptBeside(const EFileError& error, std::filesystem::path& temporary,
                      TLiveTemporary& live) {
    // Moved out and then cleared, since a moved-from path has no set value. The replacement's
    // destructor removes only a non-empty temporary path, so the file stays. Forget takes it off
    // the list that a signal clears.
    const std::filesystem::path kept = std::move(temporary);
    temporary.clear();
    live.Forget();
    return EFileError(std::string(error.what()) + "; the new content is kept in " +
                      DescribeFile(kept));
}

std::filesystem::path WriteNewFileBeside(const std::filesystem::path& file,
                                         std::string_view bytes) {
    constexpr int kMostNames = 1000;
    // At most 1000 numbers are tried, and WriteNewFile gives false only for a taken name.
    // "notes.xml" tries "notes.unsaved-1.xml", then "-2" and on; "notes", which has no extension,
    // gives "notes.unsaved-1".
    for (int number = 1; number <= kMostNames; ++number) {
        std::filesystem::path name = file;
        name.replace_filename(file.stem());
        name += ".unsaved-" + std::to_string(number);
        name += file.extension();
        if (WriteNewFile(name, bytes, file)) {
            return name;
        }
    }
    throw EFileError("cannot write beside " + DescribeFile(file) + ": no free name is left");
}

std::filesystem::path FollowLinks(const std::filesystem::path& file) {
    // As the system does: a bounded number of links, each relative to its own folder.
    constexpr int kMostLinks = 40;
    std::filesystem::path path = file;
    std::error_code error;
    // A path that is not a link, or does not exist, ends the loop at once. On a read error the
    // last path reached is returned as it stands. A relative link "b" at "dir/a" leads to "dir/b".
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
        // Each of the 16 characters is drawn afresh from the 36 digits and letters.
        c = kDigits[device() % (sizeof kDigits - 1)];
    }
    // "x.xml" becomes ".x.xml.<random>.tmp" in the target's own folder, so the rename at Commit
    // stays within that folder.
    std::filesystem::path name = ".";
    name += target.filename();
    name += "." + random + ".tmp";
    return target.parent_path() / name;
}

TFileBytesWriter::TFileBytesWriter(const std::filesystem::path& file, const TFileStamp* expected)
    : replacement_(std::make_unique<TReplacement>(file, expected)) {}

TFileBytesWriter::~TFileBytesWriter() = default;

void TFileBytesWriter::Write(std::string_view bytes) {
    // Null after Close, whether that Close succeeded or threw.
    if (!replacement_) {
        throw EFileError("the file is already closed");
    }
    replacement_->Write(bytes);
}

TFileStamp TFileBytesWriter::Close() {
    // Commit runs at most once. A second Close gives written_ again; after a failed Commit that is
    // a default stamp, with exists false.
    if (!replacement_) {
        return written_;
    }
    // Whether or not the replacement succeeds, the writer is done with it.
    std::unique_ptr<TReplacement> replacement = std::move(replacement_);
    // Should Commit throw, the local pointer's destructor runs the replacement's cleanup as the
    // exception leaves.
    written_ = replacement->Commit();
    return written_;
}

}  // namespace lithonote::platform
