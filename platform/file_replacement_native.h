// The system's side of file_bytes.h's writer: POSIX descriptors or Windows handles.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_bytes.h"

namespace lithonote::platform {

class TFileBytesWriter::TReplacement {
  public:
    // Follows the target's links, refuses a target that is not a regular file, and creates the
    // temporary file beside it.
    explicit TReplacement(const std::filesystem::path& target);
    TReplacement(const TReplacement&) = delete;
    TReplacement& operator=(const TReplacement&) = delete;
    // Without Commit: the temporary file goes, the target stays.
    ~TReplacement();
    void Write(std::string_view bytes);
    void Commit();

  private:
    struct TState;
    // Over a file of several hard links: the new content written into the file itself.
    void OverwriteInPlace();
    std::unique_ptr<TState> state_;
};

// A name for a temporary file beside the target that no one can guess: the target's name
// after a dot, a random part, and ".tmp".
std::filesystem::path TemporaryNameBeside(const std::filesystem::path& target);

}  // namespace lithonote::platform
