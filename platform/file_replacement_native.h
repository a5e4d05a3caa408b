// The system's side of file_bytes.h's writer: POSIX descriptors or Windows handles.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_bytes.h"
#include "platform/live_temporaries.h"

namespace lithonote::platform {

class TFileBytesWriter::TReplacement {
  public:
    // Follows the target's links, refuses a target that is not a regular file or is read-only,
    // and creates the temporary file beside it. `expected`, if given, is checked by Commit.
    TReplacement(const std::filesystem::path& target, const TFileStamp* expected);
    TReplacement(const TReplacement&) = delete;
    TReplacement& operator=(const TReplacement&) = delete;
    // Without Commit: the temporary file goes, the target stays.
    ~TReplacement();
    void Write(std::string_view bytes);
    // Gives the stamp of the target as written.
    TFileStamp Commit();

  private:
    struct TState;
    // Over a file of several hard links: the new content written into the file itself.
    TFileStamp OverwriteInPlace();
    std::unique_ptr<TState> state_;
};

// A name for a temporary file beside the target that no one can guess: the target's name
// after a dot, a random part, and ".tmp".
std::filesystem::path TemporaryNameBeside(const std::filesystem::path& target);

// Raises EFileChanged for `file`, saying what changed, when `now` is not `expected`.
void CheckUnchanged(const std::filesystem::path& file, const TFileStamp& expected,
                    const TFileStamp& now);

// The error of a write in place that failed half way: the original may be gone, so the new
// content in `temporary` stays for the person, no longer removed, and the message names it.
EFileError KeptBeside(const EFileError& error, std::filesystem::path& temporary,
                      TLiveTemporary& live);

// Creates `file` exclusively, writes the bytes and flushes them; false, with nothing done, when
// the name is taken. Errors name `wanted`, the file the bytes were meant for.
bool WriteNewFile(const std::filesystem::path& file, std::string_view bytes,
                  const std::filesystem::path& wanted);

}  // namespace lithonote::platform
