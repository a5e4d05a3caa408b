// The data add-on's exports: one data type, its objects, and their depth texts.
#include <algorithm>

#include "common/text_column_data.h"
#include "common/version_code.h"
#include "interface/data_exports.h"

using lithonote::AsTextColumnData;
using lithonote::TBasicAdditionalData;
using lithonote::TTextColumnData;

namespace {

constexpr std::int32_t kBadArgument = -1;
constexpr std::int32_t kDataTypeCode = static_cast<std::int32_t>(lithonote::kTextColumnDataCode);

// The object as text column data when its version is of that family, else null.
const TTextColumnData* TextColumnOf(TBasicAdditionalData* object) {
    if (object == nullptr ||
        !lithonote::InVersionRange(object->GetVersion(), lithonote::kTextColumnDataCode)) {
        return nullptr;
    }
    return AsTextColumnData(object);
}

}  // namespace

LN_EXPORT std::int32_t LN_STDCALL get_data_count() {
    return 1;
}

LN_EXPORT std::int32_t LN_STDCALL get_data_name(std::int32_t index, lithonote::HostString* name) {
    if (index != 0 || name == nullptr) {
        return 0;
    }
    *name = lithonote::kTextColumnDataName;
    return 1;
}

LN_EXPORT std::int32_t LN_STDCALL create_data(std::int32_t code, TBasicAdditionalData** object) {
    if (code != kDataTypeCode || object == nullptr) {
        return kBadArgument;
    }
    *object = new TTextColumnData();
    return kDataTypeCode;
}

LN_EXPORT std::int32_t LN_STDCALL destroy_data(TBasicAdditionalData** object) {
    if (object == nullptr || *object == nullptr) {
        return kBadArgument;
    }
    const std::int32_t version = (*object)->GetVersion();
    delete *object;
    *object = nullptr;
    return version;
}

LN_EXPORT std::int32_t LN_STDCALL is_depth_text(std::int32_t code) {
    return code == kDataTypeCode ? 1 : 0;
}

LN_EXPORT std::int32_t LN_STDCALL get_depth_text_count(TBasicAdditionalData* object,
                                                       std::int32_t column) {
    const TTextColumnData* data = TextColumnOf(object);
    if (data == nullptr || column != 0) {
        return 0;
    }
    return static_cast<std::int32_t>(data->RowCount());
}

LN_EXPORT std::int32_t LN_STDCALL get_depth_text(TBasicAdditionalData* object, std::int32_t column,
                                                 std::int32_t row, lithonote::TDepth* depth,
                                                 char16_t* buffer, std::int32_t size) {
    const TTextColumnData* data = TextColumnOf(object);
    if (data == nullptr || column != 0 || row < 0 ||
        static_cast<std::size_t>(row) >= data->RowCount()) {
        return kBadArgument;
    }
    const auto& entry = data->Row(static_cast<std::size_t>(row));
    // A text longer than a signed 32-bit size could describe cannot be handed over.
    if (entry.Text.size() >= static_cast<std::size_t>(INT32_MAX)) {
        return kBadArgument;
    }
    const auto length = static_cast<std::int32_t>(entry.Text.size());
    if (size != 0 && buffer != nullptr && length < size) {
        std::copy(entry.Text.begin(), entry.Text.end(), buffer);
        buffer[length] = u'\0';
        if (depth != nullptr) {
            *depth = entry.Depth;
        }
        return 0;
    }
    return length + 1;
}
