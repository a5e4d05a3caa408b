// Loading a shared library and looking up its exports: what a host does with our add-ons.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace lithonote::platform {

class DynamicLibrary {
  public:
    // Loads the library; throws std::runtime_error naming the file and the loader's reason.
    explicit DynamicLibrary(const std::filesystem::path& file);
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // The export's address, or null when the library has no such export.
    void* Find(const char* name) const;

    template <typename Fn>
    Fn Find(const char* name) const {
        return reinterpret_cast<Fn>(Find(name));
    }

    const std::filesystem::path& File() const { return file_; }

  private:
    std::filesystem::path file_;
    void* handle_ = nullptr;
};

// File name of an add-on on this platform ("lithonote_data" -> "lithonote_data.so"/".dll").
std::string SharedLibraryFileName(const std::string& stem);

// The folder of the running executable.
std::filesystem::path ExecutableDirectory();

}  // namespace lithonote::platform
