/*
 * Implements, for Windows, loading a library, looking up its symbols and locating the executable's
 * folder.
 */
#include <windows.h>

#include <stdexcept>
#include <vector>

#include "platform/dynamic_library.h"

namespace lithonote::platform {

DynamicLibrary::DynamicLibrary(const std::filesystem::path& file) : file_(file) {
    handle_ = reinterpret_cast<void*>(::LoadLibraryW(file.wstring().c_str()));
    if (handle_ == nullptr) {
        // The message carries the file and GetLastError's code, read before anything else can
        // change it.
        throw std::runtime_error("cannot load " + file.string() + ": error " +
                                 std::to_string(::GetLastError()));
    }
}

DynamicLibrary::~DynamicLibrary() {
    if (handle_ != nullptr) {
        ::FreeLibrary(static_cast<HMODULE>(handle_));
    }
}

void* DynamicLibrary::Find(const char* name) const {
    // Null when the library exports no such name.
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), name));
}

std::string SharedLibraryFileName(const std::string& stem) {
    return stem + ".dll";
}

std::filesystem::path ExecutableDirectory() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        // A truncated name comes back as the full buffer size, so only a shorter length is
        // complete; otherwise the buffer doubles, from 260 to 520 and on.
        if (length < buffer.size()) {
            return std::filesystem::path(std::wstring(buffer.data(), length)).parent_path();
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace lithonote::platform
