#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/file_replacement_native.h"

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

}  // namespace

struct TFileBytesWriter::TReplacement::TState {
    std::filesystem::path target;
    std::filesystem::path temporary;
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool exists = false;
    DWORD attributes = 0;
    DWORD links = 1;
};

TFileBytesWriter::TReplacement::TReplacement(const std::filesystem::path& file)
    : state_(std::make_unique<TState>()) {
    TState& s = *state_;
    s.target = FollowLinks(file);
    // Opened for nothing but its information: what it is and how many names it has.
    const HANDLE existing =
        CreateFileW(s.target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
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
    const std::filesystem::path folder = s.target.parent_path();
    for (int attempt = 0; s.handle == INVALID_HANDLE_VALUE; ++attempt) {
        s.temporary = TemporaryNameBeside(s.target);
        s.handle = CreateFileW(s.temporary.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                               CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (s.handle == INVALID_HANDLE_VALUE &&
            (GetLastError() != ERROR_FILE_EXISTS || attempt == 100)) {
            const std::string reason = Reason();
            s.temporary.clear();
            throw EFileError("cannot write " + DescribeFile(file) + ": " + reason + " (" +
                             DescribeFile(folder.empty() ? "." : folder) + ")");
        }
    }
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

void TFileBytesWriter::TReplacement::Commit() {
    TState& s = *state_;
    Flush(s.handle, s.temporary);
    if (s.exists && s.links > 1) {
        // Every name of the file must see the change: the new content, safe beside it, is
        // copied over the old in place.
        const HANDLE target = CreateFileW(s.target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                          TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (target == INVALID_HANDLE_VALUE) {
            throw EFileError("cannot write " + DescribeFile(s.target) + ": " + Reason());
        }
        try {
            if (SetFilePointer(s.handle, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
                throw EFileError("cannot read " + DescribeFile(s.temporary) + ": " + Reason());
            }
            std::string buffer(std::size_t{1} << 16, '\0');
            for (;;) {
                DWORD got = 0;
                if (!ReadFile(s.handle, buffer.data(), static_cast<DWORD>(buffer.size()), &got,
                              nullptr)) {
                    throw EFileError("cannot read " + DescribeFile(s.temporary) + ": " + Reason());
                }
                if (got == 0) {
                    break;
                }
                WriteAll(target, std::string_view(buffer.data(), got), s.target);
            }
            Flush(target, s.target);
        } catch (const EFileError& error) {
            // The old content may be gone: the new one stays beside it for the person.
            CloseHandle(target);
            CloseHandle(s.handle);
            s.handle = INVALID_HANDLE_VALUE;
            const std::filesystem::path kept = s.temporary;
            s.temporary.clear();
            throw EFileError(std::string(error.what()) + "; the new content is kept in " +
                             DescribeFile(kept));
        }
        CloseHandle(target);
        return;  // the destructor removes the temporary file
    }
    CloseHandle(s.handle);
    s.handle = INVALID_HANDLE_VALUE;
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
}

}  // namespace lithonote::platform
