// lnhost column: what the data add-on reads from a boring file, as a host sees it.
#include <cstdio>
#include <string>
#include <vector>

#include "common/text_column_data.h"
#include "host/addon_library.h"
#include "host/boring_file.h"
#include "host/commands.h"
#include "host/json_text.h"
#include "host/options.h"
#include "interface/data_exports.h"

namespace lithonote::host {
namespace {

Json RowsJson(const AddonLibrary& data, TBasicAdditionalData* object) {
    const auto count = data.Export<exports::GetDepthTextCount>()(object, 0);
    const auto get_depth_text = data.Export<exports::GetDepthText>();
    Json rows = Json::array();
    for (std::int32_t row = 0; row < count; ++row) {
        const std::int32_t size = get_depth_text(object, 0, row, nullptr, nullptr, 0);
        if (size <= 0) {
            throw std::runtime_error("get_depth_text refused row " + std::to_string(row));
        }
        std::u16string text(static_cast<std::size_t>(size), u'\0');
        TDepth depth;
        if (get_depth_text(object, 0, row, &depth, text.data(), size) != 0) {
            throw std::runtime_error("get_depth_text did not fill row " + std::to_string(row));
        }
        text.resize(static_cast<std::size_t>(size - 1));
        rows.push_back({{"depth", JsonValue(depth.GetText())},
                        {"scaled", depth.IsNull() ? Json(nullptr) : Json(depth.ScaledValue)},
                        {"text", JsonValue(text)}});
    }
    return rows;
}

}  // namespace

int RunColumn(const Arguments& given) {
    Arguments arguments = given;
    const auto directory = TakeAddonDirectory(arguments);
    RefuseUnknownOptions(arguments);
    if (arguments.size() != 1) {
        throw std::invalid_argument("expected: column [--addons DIR] BORING");
    }
    const AddonLibrary data(directory, "lithonote_data");
    const HostData object(data);
    // A byte-order mark the bytes contradict is said, and the file read as the mark says; a
    // file cut short is not read at all.
    std::vector<sdk::BoringFault> faults;
    const std::int32_t count = ReadBoringFile(arguments[0], data, object.Get(), nullptr, &faults);
    for (const sdk::BoringFault& fault : faults) {
        if (fault.kind == sdk::BoringFault::Kind::CutShort) {
            throw std::runtime_error(fault.text);
        }
        std::fprintf(stderr, "lnhost column: %s\n", fault.text.c_str());
    }
    const TTextColumnData* column = AsTextColumnData(object.Get());
    Json result = {{"count", count},
                   {"header", JsonValue(column->Header)},
                   {"table", SymbolTableJson(column->SymbolTable)},
                   {"rows", RowsJson(data, object.Get())}};
    std::printf("%s\n", result.dump(2).c_str());
    return 0;
}

}  // namespace lithonote::host
