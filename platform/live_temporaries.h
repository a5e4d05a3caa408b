// The temporary files being written, process-wide, so that a process ended half way through a
// save (a signal on POSIX, its console closed on Windows) leaves none of them behind.
#pragma once
#include <filesystem>

#ifndef _WIN32
#include <signal.h>
#endif

namespace lithonote::platform {

// One temporary file on the list while it is tracked. A name too long for the list's fixed
// room, or one more than it holds, is left to the usual removal alone.
class TLiveTemporary {
  public:
    TLiveTemporary() = default;
    TLiveTemporary(const TLiveTemporary&) = delete;
    TLiveTemporary& operator=(const TLiveTemporary&) = delete;
    ~TLiveTemporary();
    // Only a file this process created: the list removes it without asking.
    void Track(const std::filesystem::path& file);
    // Once the file is renamed, removed, or kept for the person.
    void Forget() noexcept;

  private:
    int slot_ = -1;
};

// Removes every tracked file. Safe in a signal handler: no lock, no allocation.
void RemoveLiveTemporaries() noexcept;

// The system's side, called under the list's lock as the first file is tracked and as the last
// is forgotten: watch for the end of the process, and stop.
void WatchForTheEnd();
void StopWatchingForTheEnd() noexcept;
// Removes one file; safe in a signal handler.
void RemoveFileNow(const std::filesystem::path::value_type* file) noexcept;

#ifndef _WIN32
// While one lives, the signals that end a process by default (SIGINT, SIGTERM, SIGHUP) wait,
// in every thread: for a write over the original that must not stop half way.
class TEndingSignalsHeld {
  public:
    TEndingSignalsHeld();
    TEndingSignalsHeld(const TEndingSignalsHeld&) = delete;
    TEndingSignalsHeld& operator=(const TEndingSignalsHeld&) = delete;
    ~TEndingSignalsHeld();

  private:
    sigset_t previous_;  // this thread's mask before
};
#endif

}  // namespace lithonote::platform
