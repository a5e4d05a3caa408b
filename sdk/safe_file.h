// Files written for a person, as the add-ons' own files and lnhost's are: the bytes go to a
// temporary file created exclusively, under a name no one can guess, in the target's folder;
// flushed to disk and given the original's permissions (and owner, where the process may), it
// is renamed over the target (ReplaceFileW on Windows). A symbolic link stays and its target
// is updated; a file of several hard links is overwritten in place once the new content is
// safe beside it. Until then the target keeps its old content, whatever happens.
#pragma once
#include <filesystem>
#include <string_view>

namespace lithonote::sdk {

// Throws std::runtime_error naming the file and why when it cannot be written.
void WriteFileSafely(const std::filesystem::path& file, std::string_view bytes);

// Throws the error WriteFileSafely would throw before any byte is written (a missing or
// read-only folder, a read-only file, a target that is a folder, a FIFO or a device), leaving
// nothing behind: for a host to know before a person starts the work that it cannot save.
void CheckFileWritable(const std::filesystem::path& file);

}  // namespace lithonote::sdk
