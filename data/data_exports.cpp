// The data add-on's exports: one data type, its objects, and their depth texts.
#include <algorithm>

#include "common/exports/export_guard.h"
#include "common/text_column_data.h"
#include "common/version_code.h"
#include "interface/data_exports.h"

using lithonote::AsTextColumnData;
using lithonote::GuardedExport;
using lithonote::kBadArgument;
using lithonote::kFalse;
using lithonote::kTrue;
using lithonote::TBasicAdditionalData;
using lithonote::TTextColumnData;

namespace {

// The type code as the signed value the exports pass around. create_data and is_depth_text accept
// only this exact code, while TextColumnOf accepts any version whose low byte differs.
constexpr std::int32_t kDataTypeCode = static_cast<std::int32_t>(lithonote::kTextColumnDataCode);

// The object as text column data when its version is of that family, else null.
const TTextColumnData* TextColumnOf(TBasicAdditionalData* object) {
    // The family test masks off the low byte, so an object whose version is, for example,
    // 0x1001105 is still read as text column data.
    if (object == nullptr ||
        !lithonote::InVersionRange(object->GetVersion(), lithonote::kTextColumnDataCode)) {
        return nullptr;
    }
    return AsTextColumnData(object);
}

// Only index 0 names a type, matching get_data_count's answer of one. A null destination is
// refused instead of written through.
std::int32_t GetDataName(std::int32_t index, lithonote::HostString* name) {
    if (index != 0 || name == nullptr) {
        return kFalse;
    }
    *name = lithonote::kTextColumnDataName;
    return kTrue;
}

// On success the caller owns the new object and hands it back through destroy_data. The type code
// is the success answer.
std::int32_t CreateData(std::int32_t code, TBasicAdditionalData** object) {
    if (code != kDataTypeCode || object == nullptr) {
        return kBadArgument;
    }
    *object = new TTextColumnData();
    return kDataTypeCode;
}

std::int32_t DestroyData(TBasicAdditionalData** object) {
    if (object == nullptr || *object == nullptr) {
        return kBadArgument;
    }
    // The version is read before the delete because the object cannot be asked afterwards.
    const std::int32_t version = (*object)->GetVersion();
    // The caller's pointer is nulled, so a second call with it gets kBadArgument instead of a
    // second delete.
    delete *object;
    *object = nullptr;
    return version;
}

std::int32_t DepthTextCount(TBasicAdditionalData* object, std::int32_t column) {
    const TTextColumnData* data = TextColumnOf(object);
    // Only column 0 exists. Any other column, or an object outside the family, counts zero rows
    // rather than failing.
    if (data == nullptr || column != 0) {
        return 0;
    }
    return static_cast<std::int32_t>(data->RowCount());
}

// A two-call size protocol. Example: a 5-character text with size 5 returns 6, the needed units
// including the terminator. Called again with size 6, it copies the 5 characters, writes the zero
// at index 5 and returns 0.
std::int32_t DepthText(TBasicAdditionalData* object, std::int32_t column, std::int32_t row,
                       lithonote::TDepth* depth, char16_t* buffer, std::int32_t size) {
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
    // A size of 0 or a null buffer is a pure size query, and the depth is left untouched then.
    // length < size keeps room for the terminator.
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

}  // namespace

LN_EXPORT std::int32_t LN_STDCALL get_data_count() {
    return 1;
}

LN_EXPORT std::int32_t LN_STDCALL get_data_name(std::int32_t index, lithonote::HostString* name) {
    // Each export gives the guard its own failure value: kFalse for yes/no answers and counts,
    // kBadArgument where a code or size is expected.
    return GuardedExport(kFalse, [&] { return GetDataName(index, name); });
}

LN_EXPORT std::int32_t LN_STDCALL create_data(std::int32_t code, TBasicAdditionalData** object) {
    return GuardedExport(kBadArgument, [&] { return CreateData(code, object); });
}

LN_EXPORT std::int32_t LN_STDCALL destroy_data(TBasicAdditionalData** object) {
    return GuardedExport(kBadArgument, [&] { return DestroyData(object); });
}

LN_EXPORT std::int32_t LN_STDCALL is_depth_text(std::int32_t code) {
    // An exact match: unlike TextColumnOf, a code with a nonzero low byte is not recognised.
    return code == kDataTypeCode ? kTrue : kFalse;
}

LN_EXPORT std::int32_t LN_STDCALL get_depth_text_count(TBasicAdditionalData* object,
                                                       std::int32_t column) {
    return GuardedExport(kFalse, [&] { return DepthTextCount(object, column); });
}

LN_EXPORT std::int32_t LN_STDCALL get_depth_text(TBasicAdditionalData* object, std::int32_t column,
                                                 std::int32_t row, lithonote::TDepth* depth,
                                                 char16_t* buffer, std::int32_t size) {
    return GuardedExport(kBadArgument,
                         [&] { return DepthText(object, column, row, depth, buffer, size); });
}
