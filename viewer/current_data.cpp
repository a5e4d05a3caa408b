/*
 * Keeps the boring last named by the host and a private copy of its text column data, replaced
 * only when the boring changes.
 */
#include "viewer/current_data.h"

namespace lithonote {

void TCurrentData::Set(TBoringData* data) {
    if (data == host_) {
        return;
    }
    host_ = data;
    copy_.ClearRows();
    if (data == nullptr) {
        return;
    }
    if (const TTextColumnData* column =
            AsTextColumnData(data->AdditionalDataStore().Find(kTextColumnDataName))) {
        copy_.Assign(*column);
    }
}

}  // namespace lithonote
