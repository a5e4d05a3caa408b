// Whole files as bytes. Failures raise EFileError naming the file, as the UI framework's
// file streams do; callers that start a file operation decide how to report it.
#pragma once
#include <filesystem>
#include <fstream>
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

// A file written piece by piece: created (or emptied) when the writer is made. Close reports
// whether all the bytes reached the file; a writer destroyed without Close closes quietly.
class TFileBytesWriter {
  public:
    explicit TFileBytesWriter(const std::filesystem::path& file);
    void Write(std::string_view bytes);
    void Close();

  private:
    std::filesystem::path file_;
    std::ofstream out_;
};

}  // namespace lithonote::platform
