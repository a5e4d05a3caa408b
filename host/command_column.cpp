// lnhost column: what the data add-on reads from a boring file, as a host sees it.
#include <cstdio>
#include <string>
#include <vector>

#include "common/text_column_data.h"
#include "host/addon_loading.h"
#include "host/boring_reading.h"
#include "host/commands.h"
#include "host/json_text.h"
#include "host/options.h"
#include "sdk/depth_texts.h"

namespace lithonote::host {
namespace {

Json RowsJson(const AddonLibrary& data, TBasicAdditionalData* object) {
    Json rows = Json::array();
    for (const auto& [depth, text] : sdk::ReadDepthTexts(data, object)) {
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
