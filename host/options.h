// Small command-line option reader shared by the lnhost commands.
#pragma once
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "host/addon_loading.h"
#include "host/commands.h"

namespace lithonote::host {

// The value after "--name", removed from the arguments together with the flag.
inline std::optional<std::string> TakeOption(Arguments& arguments, const std::string& name) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == name) {
            if (i + 1 == arguments.size()) {
                throw std::invalid_argument(name + " needs a value");
            }
            std::string value = arguments[i + 1];
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                            arguments.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            return value;
        }
    }
    return std::nullopt;
}

// Whether "--name" is among the arguments; it is removed.
inline bool TakeFlag(Arguments& arguments, const std::string& name) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == name) {
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

// Throws naming the first argument left that looks like an option ("-" alone is a file).
inline void RefuseUnknownOptions(const Arguments& arguments) {
    for (const auto& argument : arguments) {
        if (argument.size() > 1 && argument[0] == '-') {
            throw std::invalid_argument("unknown option " + argument);
        }
    }
}

// "--addons DIR", or the folder of lnhost itself.
inline std::filesystem::path TakeAddonDirectory(Arguments& arguments) {
    if (auto directory = TakeOption(arguments, "--addons")) {
        return *directory;
    }
    return DefaultAddonDirectory();
}

}  // namespace lithonote::host
