// How an export answers its host: the result values, and the guard that keeps every exception
// inside the library. A host built by another compiler cannot catch ours, so an exception that
// crossed an export would end the host's process. Every export that calls into the library
// goes through the guard; one that only answers a constant or compares its arguments needs none.
#pragma once
#include <cstdint>
#include <type_traits>
#include <utility>

namespace lithonote {

inline constexpr std::int32_t kTrue = 1;
inline constexpr std::int32_t kFalse = 0;
// What an export that answers a count, a code or a size gives for an argument it cannot use.
inline constexpr std::int32_t kBadArgument = -1;

// The export's work, or the export's failure value when the work raised anything.
template <typename Result, typename Work>
Result GuardedExport(Result fallback, Work&& work) noexcept {
    static_assert(!std::is_void_v<std::invoke_result_t<Work&>>,
                  "an export without a result takes no fallback");
    try {
        return std::forward<Work>(work)();
    } catch (...) {
        return fallback;
    }
}

// For an export without a result: an exception ends the work and nothing else.
template <typename Work>
void GuardedExport(Work&& work) noexcept {
    try {
        std::forward<Work>(work)();
    } catch (...) {
    }
}

}  // namespace lithonote
