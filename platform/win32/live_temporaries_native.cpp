#include <windows.h>

#include "platform/live_temporaries.h"

namespace lithonote::platform {
namespace {

// Ctrl+C, Ctrl+Break, the console closed, logoff or shutdown: the files go, and the next
// handler (the system's, at the end) ends the process as it would have.
BOOL WINAPI RemoveAtTheEnd(DWORD /*event*/) {
    RemoveLiveTemporaries();
    return FALSE;
}

}  // namespace

void WatchForTheEnd() {
    SetConsoleCtrlHandler(RemoveAtTheEnd, TRUE);
}

void StopWatchingForTheEnd() noexcept {
    SetConsoleCtrlHandler(RemoveAtTheEnd, FALSE);
}

// The writer's handle is still open: the temporary files are opened to share deletion, so the
// file goes as the process's handles close.
void RemoveFileNow(const wchar_t* file) noexcept {
    DeleteFileW(file);
}

}  // namespace lithonote::platform
