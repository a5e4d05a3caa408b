/*
 * Reads one column of a data object row by row through the data add-on's count, size and text
 * exports. Each answer is checked against the protocol, and any answer outside it goes to Refuse,
 * which throws.
 */
#include "sdk/depth_texts.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "interface/data_exports.h"

namespace lithonote::sdk {
namespace {

// Every refusal starts with the add-on's file, so the caller can tell which library broke the
// protocol.
[[noreturn]] void Refuse(const AddonLibrary& data_addon, const std::string& what) {
    throw std::runtime_error(data_addon.File().string() + ": " + what);
}

}  // namespace

std::vector<DepthText> ReadDepthTexts(const AddonLibrary& data_addon, TBasicAdditionalData* object,
                                      std::int32_t column) {
    const std::int32_t count = data_addon.Export<exports::GetDepthTextCount>()(object, column);
    if (count < 0) {
        Refuse(data_addon, "get_depth_text_count answered " + std::to_string(count) +
                               " for column " + std::to_string(column));
    }
    // Looked up once, outside the loop, since every row takes two calls.
    const auto get_depth_text = data_addon.Export<exports::GetDepthText>();
    // Grown row by row: a count no object holds meets a refused row, not a huge allocation.
    std::vector<DepthText> rows;
    for (std::int32_t row = 0; row < count; ++row) {
        // The size includes the terminator: an empty text needs 1.
        const std::int32_t size = get_depth_text(object, column, row, nullptr, nullptr, 0);
        if (size < 1) {
            Refuse(data_addon, "get_depth_text answered " + std::to_string(size) +
                                   " for the size of row " + std::to_string(row));
        }
        // The buffer holds size units, terminator included. The depth starts as a default TDepth
        // and is filled by the second call.
        DepthText read{TDepth(), HostString(static_cast<std::size_t>(size), u'\0')};
        // Asked again with the size it gave, the export must answer 0 for a text handed over in
        // full.
        const std::int32_t filled =
            get_depth_text(object, column, row, &read.depth, read.text.data(), size);
        if (filled != 0) {
            Refuse(data_addon, "get_depth_text answered " + std::to_string(filled) +
                                   " for the text of row " + std::to_string(row) + " in " +
                                   std::to_string(size) + " units");
        }
        // Drops the terminator: a size of 4 leaves a text of 3 units, and a size of 1 leaves an
        // empty text.
        read.text.resize(static_cast<std::size_t>(size - 1));
        rows.push_back(std::move(read));
    }
    return rows;
}

}  // namespace lithonote::sdk
