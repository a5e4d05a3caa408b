/*
 * Wraps the host's get-column accesser. Index -1 with no buffers asks for the column count. A real
 * index asks for the column's type and caption, with a second call sized to the length the host
 * reports.
 */
#include "viewer/host_columns.h"

#include <algorithm>
#include <vector>

namespace lithonote {
namespace {
constexpr std::int32_t kFirstBufferUnits = 512;
}  // namespace

std::int32_t HostColumnCount(GetColumnAccesser accesser) {
    if (accesser == nullptr) {
        return -1;
    }
    return accesser(-1, nullptr, nullptr, 0);
}

std::int32_t ReadHostColumn(GetColumnAccesser accesser, std::int32_t index,
                            std::u16string& caption) {
    caption.clear();
    if (accesser == nullptr) {
        return -1;
    }
    std::int32_t type = -1;
    std::vector<char16_t> buffer(kFirstBufferUnits, u'\0');
    // A positive result is taken as the caption's length in units. The read is then repeated with
    // a buffer of exactly that length.
    const std::int32_t length = accesser(index, &type, buffer.data(), kFirstBufferUnits);
    if (length < 0) {
        return -1;
    }
    // Zero length gives the type with an empty caption.
    if (length == 0) {
        return type;
    }
    buffer.assign(static_cast<std::size_t>(length), u'\0');
    if (accesser(index, &type, buffer.data(), length) == -1) {
        return -1;
    }
    // Up to the first NUL, at most the length the host gave.
    const auto end = std::find(buffer.begin(), buffer.end(), u'\0');
    caption.assign(buffer.begin(), end);
    return type;
}

}  // namespace lithonote
