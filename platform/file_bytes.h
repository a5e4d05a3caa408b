// Whole files as bytes. Failures raise EFileError naming the file, as the UI framework's
// file streams do; callers that start a file operation decide how to report it.
#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lithonote::platform {

class EFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string ReadFileBytes(const std::filesystem::path& file);
void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace lithonote::platform
