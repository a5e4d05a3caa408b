#include "platform/live_temporaries.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace lithonote::platform {
namespace {

// Fixed room, so that the handler that reads the list never allocates: a process writes one
// or two files at a time.
constexpr int kSlots = 16;
constexpr std::size_t kLongest = 4096;  // characters, the terminating one included

// A slot's name is written only while it is not live, and read by the handler only while it
// is; the flag is lock-free, so the handler may read it.
struct TSlot {
    std::atomic<bool> live{false};
    std::filesystem::path::value_type name[kLongest];
};
static_assert(std::atomic<bool>::is_always_lock_free);

TSlot g_slots[kSlots];
std::mutex g_mutex;
int g_tracked = 0;

}  // namespace

TLiveTemporary::~TLiveTemporary() {
    Forget();
}

void TLiveTemporary::Track(const std::filesystem::path& file) {
    Forget();
    const std::filesystem::path::string_type& name = file.native();
    if (name.size() >= kLongest) {
        return;
    }
    const std::lock_guard lock(g_mutex);
    const auto free = std::find_if(std::begin(g_slots), std::end(g_slots),
                                   [](const TSlot& slot) { return !slot.live.load(); });
    if (free == std::end(g_slots)) {
        return;
    }
    *std::copy(name.begin(), name.end(), free->name) = 0;
    if (g_tracked == 0) {
        WatchForTheEnd();
    }
    ++g_tracked;
    free->live.store(true);
    slot_ = static_cast<int>(free - std::begin(g_slots));
}

void TLiveTemporary::Forget() noexcept {
    if (slot_ < 0) {
        return;
    }
    const std::lock_guard lock(g_mutex);
    g_slots[slot_].live.store(false);
    slot_ = -1;
    if (--g_tracked == 0) {
        StopWatchingForTheEnd();
    }
}

void RemoveLiveTemporaries() noexcept {
    for (const TSlot& slot : g_slots) {
        if (slot.live.load()) {
            RemoveFileNow(slot.name);
        }
    }
}

}  // namespace lithonote::platform
