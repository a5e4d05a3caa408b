// Whole files as bytes. Failures raise EFileError naming the file, as the UI framework's
// file streams do; callers that start a file operation decide how to report it.
//
// A file is written as a replacement made safely beside it: the bytes go to a temporary file
// created exclusively, under a name no one can guess, in the target's own folder; once all are
// there it is flushed to disk, given the original's permissions (and owner, where the process
// may) and renamed over the target. A symbolic link is followed and stays; a file with more
// than one hard link is overwritten in place, so that every name sees it, once the new content
// is safe beside it and room for it is taken on the disk (a disk too full refuses the write,
// the file as it was). Until then the target keeps its old content whatever happens. A process
// ended half way by a signal (SIGINT, SIGTERM or SIGHUP at its default action) or by its console
// closing removes its temporary files first; on POSIX such a signal waits for a write in place
// to end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace lithonote::platform {

class EFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Raised by a write told what the file was like when read, when it is no longer so: another
// program changed it since. The message names the file and what changed.
class EFileChanged : public EFileError {
  public:
    using EFileError::EFileError;
};

// A file as it was at one moment: which file is there under the name, if any, how long and
// when last written. Two stamps of the same unchanged file are equal.
struct TFileStamp {
    bool exists = false;
    std::uint64_t device = 0;  // the device (POSIX) or volume serial number (Windows)
    std::uint64_t file = 0;    // the inode (POSIX) or file index (Windows) on it
    std::uint64_t size = 0;
    std::int64_t modified_seconds = 0;      // since the system's own epoch
    std::int64_t modified_nanoseconds = 0;  // within that second, as fine as the system keeps
    bool operator==(const TFileStamp&) const = default;
};

// The stamp of the file a path names, its links followed as a write follows them; a missing
// file (or folder) gives a stamp that says so. Raises EFileError when the system will not tell.
TFileStamp StampFile(const std::filesystem::path& file);

std::string ReadFileBytes(const std::filesystem::path& file);

// A file read piece by piece, with no buffer of its own: for readers that need not hold it
// whole. Opening fails as ReadFileBytes does.
class TFileBytesReader {
  public:
    explicit TFileBytesReader(const std::filesystem::path& file);
    // Appends up to `size` bytes to `bytes`; false at the end of the file, when none came.
    bool Read(std::string& bytes, std::size_t size);

  private:
    std::filesystem::path file_;
    std::ifstream in_;
};

// Given `expected` (the stamp of the file as read), the write raises EFileChanged when the file
// no longer matches it, checked at the last moment before the file is replaced. Gives the stamp
// of the file as written, for the next write to expect.
TFileStamp WriteFileBytes(const std::filesystem::path& file, std::string_view bytes,
                          const TFileStamp* expected = nullptr);

// Raises the EFileError that writing the file would raise before any byte is written: its
// folder is missing or cannot take a new file, or the file (its links followed) is there but
// is not a regular file or is read-only. Nothing is left behind.
void CheckFileWritable(const std::filesystem::path& file);

// The file a path names once its symbolic links are followed (the path itself when it is not
// a link). A link to a missing file gives the file it would make.
std::filesystem::path FollowLinks(const std::filesystem::path& file);

// A file written piece by piece through the replacement above: the temporary file is made when
// the writer is, the target replaced by Close. A writer destroyed without Close removes its
// temporary file and leaves the target as it was. `expected` as for WriteFileBytes.
class TFileBytesWriter {
  public:
    explicit TFileBytesWriter(const std::filesystem::path& file,
                              const TFileStamp* expected = nullptr);
    TFileBytesWriter(const TFileBytesWriter&) = delete;
    TFileBytesWriter& operator=(const TFileBytesWriter&) = delete;
    ~TFileBytesWriter();
    void Write(std::string_view bytes);
    // Gives the stamp of the file as written (the same again on a second Close).
    TFileStamp Close();

    // The system's side: the temporary file, its writing and the replacement.
    class TReplacement;

  private:
    std::unique_ptr<TReplacement> replacement_;
    TFileStamp written_;
};

// Writes the bytes to a new file beside `file` under a free name, "x.xml" giving
// "x.unsaved-1.xml" or the first of "x.unsaved-2.xml"... not yet taken, created exclusively so
// that nothing is ever written over; flushed to disk. Gives the new file's path: for content
// that cannot go to `file` itself and must not be lost.
std::filesystem::path WriteNewFileBeside(const std::filesystem::path& file, std::string_view bytes);

// The file name for a message, quoted, in UTF-8 whatever the system's code page.
std::string DescribeFile(const std::filesystem::path& file);

// Why the system could not follow a path, in words for a message ("no such file", "a loop of
// symbolic links, ..."), from the error a filesystem call gave.
std::string PathProblem(const std::error_code& error);

}  // namespace lithonote::platform
