#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "platform/file_replacement_native.h"
#include "platform/live_temporaries.h"

namespace lithonote::platform {
namespace {

std::string Reason() {
    return std::strerror(errno);
}

void WriteAll(int descriptor, std::string_view bytes, const std::filesystem::path& file) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            throw EFileError("cannot write file " + DescribeFile(file) + ": " + Reason());
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void Sync(int descriptor, const std::filesystem::path& file) {
    if (::fsync(descriptor) != 0) {
        throw EFileError("cannot write file " + DescribeFile(file) + " to disk: " + Reason());
    }
}

// The folder's entry of a rename reaches the disk too; a folder that cannot be synced (some
// file systems) has nothing more to do.
void SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

// Whether the person may write the file itself, not only its folder. A file with no write bit
// at all is read-only even for root, whom access() lets write anything: it was made so on
// purpose, and renaming over it would undo that.
bool Writable(const std::filesystem::path& file, const struct stat& status) {
    return (status.st_mode & 0222) != 0 &&
           ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0;
}

TFileStamp StampOf(const struct stat& status) {
    TFileStamp stamp;
    stamp.exists = true;
    stamp.device = status.st_dev;
    stamp.file = status.st_ino;
    stamp.size = static_cast<std::uint64_t>(status.st_size);
    stamp.modified_seconds = status.st_mtim.tv_sec;
    stamp.modified_nanoseconds = status.st_mtim.tv_nsec;
    return stamp;
}

TFileStamp StampOpen(int descriptor, const std::filesystem::path& file) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        throw EFileError("cannot read the state of " + DescribeFile(file) + ": " + Reason());
    }
    return StampOf(status);
}

// Creates the file exclusively and never through a link, so that a name someone planted is
// passed over: -1 when the name is taken. Other errors name `wanted`, the file the bytes are
// for, and the folder.
int CreateExclusively(const std::filesystem::path& file, mode_t mode,
                      const std::filesystem::path& wanted) {
    const int descriptor =
        ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (descriptor >= 0 || errno == EEXIST) {
        return descriptor;
    }
    const std::string reason = errno == ENOENT                     ? "the folder does not exist"
                               : errno == EACCES || errno == EROFS ? "the folder is read-only"
                                                                   : Reason();
    const std::filesystem::path folder = file.parent_path();
    throw EFileError("cannot write " + DescribeFile(wanted) + ": " + reason + " (" +
                     DescribeFile(folder.empty() ? "." : folder) + ")");
}

// A descriptor closed on every way out.
class TDescriptor {
  public:
    explicit TDescriptor(int value) : value_(value) {}
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    ~TDescriptor() {
        if (value_ >= 0) {
            ::close(value_);
        }
    }
    int get() const { return value_; }

  private:
    int value_;
};

[[noreturn]] void ThrowAsItWas(const std::filesystem::path& file) {
    throw EFileError("cannot write " + DescribeFile(file) + ": " + Reason() +
                     "; the file is as it was");
}

// Takes room for `size` bytes on the file before a byte of it changes: on a full disk the write
// stops here, every name of the file keeping its old content.
void Reserve(int descriptor, off_t size, const std::filesystem::path& file) {
    if (size == 0) {
        return;
    }
#ifdef __linux__
    int result = 0;
    do {
        result = ::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, size);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        return;
    }
    if (errno != EOPNOTSUPP && errno != ENOSYS) {
        ThrowAsItWas(file);
    }
#endif
    // A file system that cannot reserve (some network and FUSE ones, ext2, ramfs) is asked for
    // its free room instead, for the whole content, as one that copies on write needs; one that
    // tells no size at all, for nothing. Refusing outright would leave its linked files
    // unsavable; should the write still fail half way, the new content stays beside the file,
    // named in the error.
    struct statvfs room {};
    if (::fstatvfs(descriptor, &room) == 0 && room.f_blocks != 0 &&
        static_cast<unsigned long long>(room.f_bavail) * room.f_frsize <
            static_cast<unsigned long long>(size)) {
        errno = ENOSPC;
        ThrowAsItWas(file);
    }
}

// Appends the whole of one file (from its start) to another.
void CopyAll(int from, const std::filesystem::path& from_file, int to,
             const std::filesystem::path& to_file) {
    std::string buffer(std::size_t{1} << 16, '\0');
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(from, buffer.data(), buffer.size(), offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw EFileError("cannot read " + DescribeFile(from_file) + ": " + Reason());
        }
        if (got == 0) {
            return;
        }
        WriteAll(to, std::string_view(buffer.data(), static_cast<std::size_t>(got)), to_file);
        offset += got;
    }
}

}  // namespace

struct TFileBytesWriter::TReplacement::TState {
    std::filesystem::path target;
    std::filesystem::path temporary;
    int descriptor = -1;
    bool exists = false;
    struct stat original {};
    std::optional<TFileStamp> expected;
    TLiveTemporary live;  // removed should a signal end the process
};

TFileStamp StampFile(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0) {
        return StampOf(status);
    }
    if (errno == ENOENT || errno == ENOTDIR) {
        return {};
    }
    // Said as a read that cannot open the file says it: a stamp is taken as a file is read.
    throw EFileError("cannot open file " + DescribeFile(file) + ": " +
                     PathProblem(std::error_code(errno, std::generic_category())));
}

TFileBytesWriter::TReplacement::TReplacement(const std::filesystem::path& file,
                                             const TFileStamp* expected)
    : state_(std::make_unique<TState>()) {
    TState& s = *state_;
    s.target = FollowLinks(file);
    if (expected != nullptr) {
        s.expected = *expected;
    }
    if (::stat(s.target.c_str(), &s.original) == 0) {
        if (!S_ISREG(s.original.st_mode)) {
            throw EFileError(
                "cannot write " + DescribeFile(file) + ": " +
                (S_ISDIR(s.original.st_mode) ? "it is a folder" : "it is not a regular file"));
        }
        if (!Writable(s.target, s.original)) {
            throw EFileError("cannot write " + DescribeFile(file) + ": the file is read-only");
        }
        s.exists = true;
    } else if (errno != ENOENT) {
        throw EFileError("cannot write " + DescribeFile(file) + ": " + Reason());
    }
    // A new file gets the usual mode less the umask; a replacement the original's, at Commit.
    for (int attempt = 0; s.descriptor < 0; ++attempt) {
        if (attempt == 100) {
            throw EFileError("cannot write " + DescribeFile(file) +
                             ": no free name for a temporary file beside it");
        }
        s.temporary = TemporaryNameBeside(s.target);
        s.descriptor = CreateExclusively(s.temporary, s.exists ? 0600 : 0666, file);
    }
    s.live.Track(s.temporary);
}

TFileBytesWriter::TReplacement::~TReplacement() {
    if (state_->descriptor >= 0) {
        ::close(state_->descriptor);
    }
    if (!state_->temporary.empty()) {
        ::unlink(state_->temporary.c_str());
    }
}

void TFileBytesWriter::TReplacement::Write(std::string_view bytes) {
    WriteAll(state_->descriptor, bytes, state_->target);
}

TFileStamp TFileBytesWriter::TReplacement::Commit() {
    TState& s = *state_;
    Sync(s.descriptor, s.temporary);
    if (s.exists) {
        // The owner first: a change of owner may clear the set-id bits that the mode restores.
        // Only a privileged process may give a file away; others keep their own.
        [[maybe_unused]] const int owned =
            ::fchown(s.descriptor, s.original.st_uid, s.original.st_gid);
        if (::fchmod(s.descriptor, s.original.st_mode & 07777) != 0) {
            throw EFileError("cannot give " + DescribeFile(s.temporary) +
                             " the original's permissions: " + Reason());
        }
    }
    if (s.exists && s.original.st_nlink > 1) {
        return OverwriteInPlace();  // the destructor removes the temporary file
    }
    // The temporary file becomes the target, as it is now: renaming changes none of this.
    const TFileStamp written = StampOpen(s.descriptor, s.temporary);
    if (::close(s.descriptor) != 0) {
        s.descriptor = -1;
        throw EFileError("cannot write file " + DescribeFile(s.temporary) + ": " + Reason());
    }
    s.descriptor = -1;
    // As late as it can be: no rename replaces a file only if it is still the one expected.
    if (s.expected) {
        CheckUnchanged(s.target, *s.expected, StampFile(s.target));
    }
    if (::rename(s.temporary.c_str(), s.target.c_str()) != 0) {
        throw EFileError("cannot replace " + DescribeFile(s.target) + ": " + Reason());
    }
    s.temporary.clear();
    s.live.Forget();
    SyncFolder(s.target.parent_path());
    return written;
}

// Every name of the file must see the change: the new content, safe beside it, is copied over
// the old in place, into room taken first; the old bytes are written over, not cut away, and
// what is left of them past the new end goes last.
TFileStamp TFileBytesWriter::TReplacement::OverwriteInPlace() {
    TState& s = *state_;
    const std::uint64_t size = StampOpen(s.descriptor, s.temporary).size;
    const TDescriptor target(::open(s.target.c_str(), O_WRONLY | O_CLOEXEC));
    if (target.get() < 0) {
        const std::string reason = Reason();
        if (s.expected) {
            CheckUnchanged(s.target, *s.expected, StampFile(s.target));
        }
        throw EFileError("cannot write " + DescribeFile(s.target) + ": " + reason);
    }
    if (s.expected) {
        CheckUnchanged(s.target, *s.expected, StampOpen(target.get(), s.target));
    }
    // Not stopped half way by a signal: the original is written whole or not at all.
    const TEndingSignalsHeld held;
    Reserve(target.get(), static_cast<off_t>(size), s.target);
    try {
        CopyAll(s.descriptor, s.temporary, target.get(), s.target);
        if (::ftruncate(target.get(), static_cast<off_t>(size)) != 0) {
            throw EFileError("cannot write file " + DescribeFile(s.target) + ": " + Reason());
        }
        Sync(target.get(), s.target);
    } catch (const EFileError& error) {
        // The old content may be gone: the new one stays beside it for the person.
        throw KeptBeside(error, s.temporary, s.live);
    }
    return StampOpen(target.get(), s.target);
}

bool WriteNewFile(const std::filesystem::path& file, std::string_view bytes,
                  const std::filesystem::path& wanted) {
    const TDescriptor made(CreateExclusively(file, 0666, wanted));
    if (made.get() < 0) {
        return false;
    }
    // A signal half way leaves no part of the content under a name that promises all of it.
    TLiveTemporary live;
    live.Track(file);
    try {
        WriteAll(made.get(), bytes, file);
        Sync(made.get(), file);
    } catch (const EFileError&) {
        ::unlink(file.c_str());
        throw;
    }
    SyncFolder(file.parent_path());
    return true;
}

}  // namespace lithonote::platform
