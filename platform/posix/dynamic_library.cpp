/*
 * Loads shared libraries with dlopen, looks up their exports with dlsym and closes the handle when
 * the object goes. It also names add-on files with ".so" and finds the executable's folder.
 */
#include <dlfcn.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/dynamic_library.h"

namespace lithonote::platform {

DynamicLibrary::DynamicLibrary(const std::filesystem::path& file) : file_(file) {
    // RTLD_NOW resolves every symbol at load, so a missing one fails here; RTLD_LOCAL keeps this
    // library's symbols out of later lookups.
    handle_ = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* reason = ::dlerror();
        throw std::runtime_error("cannot load " + file.string() + ": " +
                                 (reason != nullptr ? reason : "unknown reason"));
    }
}

DynamicLibrary::~DynamicLibrary() {
    if (handle_ != nullptr) {
        ::dlclose(handle_);
    }
}

void* DynamicLibrary::Find(const char* name) const {
    return ::dlsym(handle_, name);
}

std::string SharedLibraryFileName(const std::string& stem) {
    return stem + ".so";
}

std::filesystem::path ExecutableDirectory() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    // Falls back to the working folder when /proc/self/exe cannot be read.
    return error ? std::filesystem::current_path() : self.parent_path();
}

}  // namespace lithonote::platform
