#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/file_replacement_native.h"
#include "platform/live_temporaries.h"

namespace lithonote::platform {
namespace {

std::string Reason() {
    const DWORD code = GetLastError();
    switch (code) {
        case ERROR_PATH_NOT_FOUND:
            return "the folder does not exist";
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
            return "access denied (a read-only folder or file?)";
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return "the disk is full";
        default:
            return "system error " + std::to_string(code);
    }
}

void WriteAll(HANDLE handle, std::string_view bytes, const std::filesystem::path& file) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0) {
            throw EFileError("cannot write file " + DescribeFile(file) + ": " + Reason());
        }
        bytes.remove_prefix(written);
    }
}

void Flush(HANDLE handle, const std::filesystem::path& file) {
    if (!FlushFileBuffers(handle)) {
        throw EFileError("cannot write file " + DescribeFile(file) + " to disk: " + Reason());
    }
}

// A handle closed on every way out.
class THandle {
  public:
    explicit THandle(HANDLE value) : value_(value) {}
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    ~THandle() {
        if (value_ != INVALID_HANDLE_VALUE) {
            CloseHandle(value_);
        }
    }
    HANDLE get() const { return value_; }

  private:
    HANDLE value_;
};

// Opened for nothing but its information, links followed, whoever else has it open.
HANDLE OpenForInformation(const std::filesystem::path& file) {
    return CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

TFileStamp StampOpen(HANDLE handle, const std::filesystem::path& file) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information)) {
        throw EFileError("cannot read the state of " + DescribeFile(file) + ": " + Reason());
    }
    const auto join = [](DWORD high, DWORD low) {
        return (static_cast<std::uint64_t>(high) << 32) | low;
    };
    // Last written, in the system's 100-nanosecond steps.
    const std::uint64_t written =
        join(information.ftLastWriteTime.dwHighDateTime, information.ftLastWriteTime.dwLowDateTime);
    TFileStamp stamp;
    stamp.exists = true;
    stamp.device = information.dwVolumeSerialNumber;
    stamp.file = join(information.nFileIndexHigh, information.nFileIndexLow);
    stamp.size = join(information.nFileSizeHigh, information.nFileSizeLow);
    stamp.modified_seconds = static_cast<std::int64_t>(written / 10000000);
    stamp.modified_nanoseconds = static_cast<std::int64_t>(written % 10000000) * 100;
    return stamp;
}

// Creates the file exclusively, shared for deletion alone (the console's end may remove it
// while it is open): INVALID_HANDLE_VALUE when the name is taken. Other errors name `wanted`,
// the file the bytes are for, and the folder.
HANDLE CreateExclusively(const std::filesystem::path& file, const std::filesystem::path& wanted) {
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE || GetLastError() == ERROR_FILE_EXISTS) {
        return handle;
    }
    const std::string reason = Reason();
    const std::filesystem::path folder = file.parent_path();
    throw EFileError("cannot write " + DescribeFile(wanted) + ": " + reason + " (" +
                     DescribeFile(folder.empty() ? "." : folder) + ")");
}

[[noreturn]] void ThrowAsItWas(const std::filesystem::path& file) {
    throw EFileError("cannot write " + DescribeFile(file) + ": " + Reason() +
                     "; the file is as it was");
}

// Takes room for `size` bytes on the file before a byte of it changes: on a full disk the write
// stops here, every name of the file keeping its old content. Only a growing file asks: an
// allocation below the end of the file would cut it.
void Reserve(HANDLE handle, LONGLONG size, const std::filesystem::path& file) {
    LARGE_INTEGER old{};
    if (!GetFileSizeEx(handle, &old)) {
        ThrowAsItWas(file);
    }
    FILE_ALLOCATION_INFO room{};
    room.AllocationSize.QuadPart = size;
    if (size <= old.QuadPart ||
        SetFileInformationByHandle(handle, FileAllocationInfo, &room, sizeof room)) {
        return;
    }
    const DWORD code = GetLastError();
    // Wine answers that it has no such call.
    if (code != ERROR_INVALID_PARAMETER && code != ERROR_NOT_SUPPORTED &&
        code != ERROR_INVALID_FUNCTION && code != ERROR_CALL_NOT_IMPLEMENTED) {
        ThrowAsItWas(file);
    }
    // A file system that cannot reserve (some network ones) is asked for its free room
    // instead, for the whole content, as one that copies on write needs. Refusing outright would
    // leave its linked files unsavable; should the write still fail half way, the new content stays
    // beside the file, named in the error.
    const std::filesystem::path folder = file.parent_path();
    ULARGE_INTEGER free{};
    if (GetDiskFreeSpaceExW(folder.empty() ? L"." : folder.c_str(), &free, nullptr, nullptr) &&
        free.QuadPart < static_cast<ULONGLONG>(size)) {
        SetLastError(ERROR_DISK_FULL);
        ThrowAsItWas(file);
    }
}

// Appends the whole of one file (from its start) to another.
void CopyAll(HANDLE from, const std::filesystem::path& from_file, HANDLE to,
             const std::filesystem::path& to_file) {
    if (SetFilePointer(from, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
        throw EFileError("cannot read " + DescribeFile(from_file) + ": " + Reason());
    }
    std::string buffer(std::size_t{1} << 16, '\0');
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(from, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
            throw EFileError("cannot read " + DescribeFile(from_file) + ": " + Reason());
        }
        if (got == 0) {
            return;
        }
        WriteAll(to, std::string_view(buffer.data(), got), to_file);
    }
}

}  // namespace

struct TFileBytesWriter::TReplacement::TState {
    std::filesystem::path target;
    std::filesystem::path temporary;
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool exists = false;
    DWORD attributes = 0;
    DWORD links = 1;
    std::optional<TFileStamp> expected;
    TLiveTemporary live;  // removed should the console end the process
};

TFileStamp StampFile(const std::filesystem::path& file) {
    const THandle handle(OpenForInformation(file));
    if (handle.get() != INVALID_HANDLE_VALUE) {
        return StampOpen(handle.get(), file);
    }
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
        return {};
    }
    throw EFileError("cannot read the state of " + DescribeFile(file) + ": " + Reason());
}

TFileBytesWriter::TReplacement::TReplacement(const std::filesystem::path& file,
                                             const TFileStamp* expected)
    : state_(std::make_unique<TState>()) {
    TState& s = *state_;
    s.target = FollowLinks(file);
    if (expected != nullptr) {
        s.expected = *expected;
    }
    // What it is and how many names it has.
    const HANDLE existing = OpenForInformation(s.target);
    if (existing != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION information{};
        const bool known = GetFileInformationByHandle(existing, &information) != 0;
        const DWORD type = GetFileType(existing);
        CloseHandle(existing);
        if (!known || type != FILE_TYPE_DISK ||
            (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            throw EFileError("cannot write " + DescribeFile(file) + ": " +
                             ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                                  ? "it is a folder"
                                  : "it is not a regular file"));
        }
        // Refused here, before any byte and in plain words, not by the replacement's "access
        // denied" once the new content is written.
        if ((information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
            throw EFileError("cannot write " + DescribeFile(file) + ": the file is read-only");
        }
        s.exists = true;
        s.attributes = information.dwFileAttributes;
        s.links = information.nNumberOfLinks;
    } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
        throw EFileError("cannot write " + DescribeFile(file) + ": " + Reason());
    }
    for (int attempt = 0; s.handle == INVALID_HANDLE_VALUE; ++attempt) {
        if (attempt == 100) {
            throw EFileError("cannot write " + DescribeFile(file) +
                             ": no free name for a temporary file beside it");
        }
        s.temporary = TemporaryNameBeside(s.target);
        s.handle = CreateExclusively(s.temporary, file);
    }
    s.live.Track(s.temporary);
}

TFileBytesWriter::TReplacement::~TReplacement() {
    if (state_->handle != INVALID_HANDLE_VALUE) {
        CloseHandle(state_->handle);
    }
    if (!state_->temporary.empty()) {
        DeleteFileW(state_->temporary.c_str());
    }
}

void TFileBytesWriter::TReplacement::Write(std::string_view bytes) {
    WriteAll(state_->handle, bytes, state_->target);
}

TFileStamp TFileBytesWriter::TReplacement::Commit() {
    TState& s = *state_;
    Flush(s.handle, s.temporary);
    if (s.exists && s.links > 1) {
        return OverwriteInPlace();  // the destructor removes the temporary file
    }
    CloseHandle(s.handle);
    s.handle = INVALID_HANDLE_VALUE;
    // As late as it can be: no replacement replaces a file only if it is still the one expected.
    if (s.expected) {
        CheckUnchanged(s.target, *s.expected, StampFile(s.target));
    }
    // ReplaceFileW keeps the original's attributes, security and streams; where it cannot
    // (some file systems), a write-through move and the attributes set again.
    bool replaced = s.exists && ReplaceFileW(s.target.c_str(), s.temporary.c_str(), nullptr,
                                             REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
    if (!replaced) {
        replaced = MoveFileExW(s.temporary.c_str(), s.target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        if (replaced && s.exists) {
            SetFileAttributesW(s.target.c_str(), s.attributes);
        }
    }
    if (!replaced) {
        throw EFileError("cannot replace " + DescribeFile(s.target) + ": " + Reason());
    }
    s.temporary.clear();
    s.live.Forget();
    // Asked by name once in place: the replacement may keep something of the original's.
    return StampFile(s.target);
}

// Every name of the file must see the change: the new content, safe beside it, is copied over
// the old in place, into room taken first; the old bytes are written over, not cut away, and
// what is left of them past the new end goes last.
TFileStamp TFileBytesWriter::TReplacement::OverwriteInPlace() {
    TState& s = *state_;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(s.handle, &size)) {
        throw EFileError("cannot read " + DescribeFile(s.temporary) + ": " + Reason());
    }
    // Its attributes read too, for its stamp.
    const THandle target(CreateFileW(s.target.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                     nullptr));
    if (target.get() == INVALID_HANDLE_VALUE) {
        const std::string reason = Reason();
        if (s.expected) {
            CheckUnchanged(s.target, *s.expected, StampFile(s.target));
        }
        throw EFileError("cannot write " + DescribeFile(s.target) + ": " + reason);
    }
    if (s.expected) {
        CheckUnchanged(s.target, *s.expected, StampOpen(target.get(), s.target));
    }
    Reserve(target.get(), size.QuadPart, s.target);
    try {
        CopyAll(s.handle, s.temporary, target.get(), s.target);
        if (!SetFilePointerEx(target.get(), size, nullptr, FILE_BEGIN) ||
            !SetEndOfFile(target.get())) {
            throw EFileError("cannot write file " + DescribeFile(s.target) + ": " + Reason());
        }
        Flush(target.get(), s.target);
    } catch (const EFileError& error) {
        // The old content may be gone: the new one stays beside it for the person.
        CloseHandle(s.handle);
        s.handle = INVALID_HANDLE_VALUE;
        throw KeptBeside(error, s.temporary, s.live);
    }
    return StampOpen(target.get(), s.target);
}

bool WriteNewFile(const std::filesystem::path& file, std::string_view bytes,
                  const std::filesystem::path& wanted) {
    const THandle made(CreateExclusively(file, wanted));
    if (made.get() == INVALID_HANDLE_VALUE) {
        return false;
    }
    // The console's end half way leaves no part of the content under a name that promises all.
    TLiveTemporary live;
    live.Track(file);
    try {
        WriteAll(made.get(), bytes, file);
        Flush(made.get(), file);
    } catch (const EFileError&) {
        DeleteFileW(file.c_str());  // gone as the handle closes
        throw;
    }
    return true;
}

}  // namespace lithonote::platform
