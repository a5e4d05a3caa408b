#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <iterator>

#include "platform/live_temporaries.h"

namespace lithonote::platform {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Each signal's action before ours, and whether ours took its place.
struct sigaction g_previous[std::size(kEndingSignals)];
bool g_replaced[std::size(kEndingSignals)] = {};

// Holds alive (TEndingSignalsHeld), and a signal that came to another thread meanwhile.
std::atomic<int> g_holds{0};
std::atomic<int> g_waiting{0};
static_assert(std::atomic<int>::is_always_lock_free);

sigset_t EndingSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kEndingSignals) {
        sigaddset(&signals, signal);
    }
    return signals;
}

// Removes the temporary files, then ends the process as the signal would have.
void EndBySignal(int signal) {
    if (g_holds.load() > 0) {
        g_waiting.store(signal);
        return;
    }
    RemoveLiveTemporaries();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

bool IsDefault(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_DFL;
}

}  // namespace

// Only a signal left at its default action is taken: one the program ignores or handles itself
// does not end the process here, and the writer's own removal still runs.
void WatchForTheEnd() {
    struct sigaction ours {};
    ours.sa_handler = EndBySignal;
    ours.sa_mask = EndingSignals();  // one handler at a time
    ours.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        g_replaced[i] = ::sigaction(kEndingSignals[i], nullptr, &g_previous[i]) == 0 &&
                        IsDefault(g_previous[i]) &&
                        ::sigaction(kEndingSignals[i], &ours, nullptr) == 0;
    }
}

// The previous actions come back, unless the program has put its own in ours' place since.
void StopWatchingForTheEnd() noexcept {
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        struct sigaction now {};
        if (g_replaced[i] && ::sigaction(kEndingSignals[i], nullptr, &now) == 0 &&
            (now.sa_flags & SA_SIGINFO) == 0 && now.sa_handler == EndBySignal) {
            ::sigaction(kEndingSignals[i], &g_previous[i], nullptr);
        }
        g_replaced[i] = false;
    }
}

void RemoveFileNow(const char* file) noexcept {
    ::unlink(file);
}

// This thread blocks the signals; one that reaches another thread waits in the handler's flag
// and is raised again once the last hold ends.
TEndingSignalsHeld::TEndingSignalsHeld() {
    g_holds.fetch_add(1);
    const sigset_t signals = EndingSignals();
    ::pthread_sigmask(SIG_BLOCK, &signals, &previous_);
}

TEndingSignalsHeld::~TEndingSignalsHeld() {
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    if (g_holds.fetch_sub(1) == 1) {
        if (const int signal = g_waiting.exchange(0); signal != 0) {
            ::raise(signal);
        }
    }
}

}  // namespace lithonote::platform
