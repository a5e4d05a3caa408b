#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_replacement_native.h"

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

}  // namespace

struct TFileBytesWriter::TReplacement::TState {
    std::filesystem::path target;
    std::filesystem::path temporary;
    int descriptor = -1;
    bool exists = false;
    struct stat original {};
};

TFileBytesWriter::TReplacement::TReplacement(const std::filesystem::path& file)
    : state_(std::make_unique<TState>()) {
    TState& s = *state_;
    s.target = FollowLinks(file);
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
    const std::filesystem::path folder = s.target.parent_path();
    // Created exclusively and never through a link: a name someone planted is passed over.
    // A new file gets the usual mode less the umask; a replacement the original's, at Commit.
    for (int attempt = 0; s.descriptor < 0; ++attempt) {
        s.temporary = TemporaryNameBeside(s.target);
        s.descriptor =
            ::open(s.temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   s.exists ? 0600 : 0666);
        if (s.descriptor < 0 && (errno != EEXIST || attempt == 100)) {
            const std::string reason = errno == ENOENT ? "the folder does not exist"
                                       : errno == EACCES || errno == EROFS
                                           ? "the folder is read-only"
                                           : Reason();
            throw EFileError("cannot write " + DescribeFile(file) + ": " + reason + " (" +
                             DescribeFile(folder.empty() ? "." : folder) + ")");
        }
    }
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

void TFileBytesWriter::TReplacement::Commit() {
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
        // Every name of the file must see the change: the new content, safe beside it, is
        // copied over the old in place.
        const int target = ::open(s.target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (target < 0) {
            throw EFileError("cannot write " + DescribeFile(s.target) + ": " + Reason());
        }
        std::string buffer(std::size_t{1} << 16, '\0');
        off_t offset = 0;
        try {
            for (;;) {
                const ssize_t got = ::pread(s.descriptor, buffer.data(), buffer.size(), offset);
                if (got < 0 && errno == EINTR) {
                    continue;
                }
                if (got < 0) {
                    throw EFileError("cannot read " + DescribeFile(s.temporary) + ": " + Reason());
                }
                if (got == 0) {
                    break;
                }
                WriteAll(target, std::string_view(buffer.data(), static_cast<std::size_t>(got)),
                         s.target);
                offset += got;
            }
            Sync(target, s.target);
        } catch (const EFileError& error) {
            // The old content may be gone: the new one stays beside it for the person.
            ::close(target);
            const std::filesystem::path kept = s.temporary;
            s.temporary.clear();
            throw EFileError(std::string(error.what()) + "; the new content is kept in " +
                             DescribeFile(kept));
        }
        ::close(target);
        return;  // the destructor removes the temporary file
    }
    if (::close(s.descriptor) != 0) {
        s.descriptor = -1;
        throw EFileError("cannot write file " + DescribeFile(s.temporary) + ": " + Reason());
    }
    s.descriptor = -1;
    if (::rename(s.temporary.c_str(), s.target.c_str()) != 0) {
        throw EFileError("cannot replace " + DescribeFile(s.target) + ": " + Reason());
    }
    s.temporary.clear();
    SyncFolder(s.target.parent_path());
}

}  // namespace lithonote::platform
