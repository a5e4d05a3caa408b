/*
 * Keeps an add-on's own copy of a boring's text column data. Set and Reload fill the copy from the
 * object the boring's additional store keeps under the text column name. WriteBack assigns the
 * copy back into that object, and asks the host through the accesser when no boring is set.
 */
#include "ui_addon/working_copy.h"

namespace lithonote {

TTextColumnData* FindTextColumnData(TBoringData* data) {
    if (data == nullptr) {
        return nullptr;
    }
    return AsTextColumnData(data->AdditionalDataStore().Find(kTextColumnDataName));
}

std::int32_t CallDataAccesser(DataAccesser accesser, TBoringData** data) {
    return accesser != nullptr ? accesser(0, data) : -1;
}

void TWorkingCopy::Set(TBoringData* data) {
    if (data != host_) {
        Reload(data);
    }
}

void TWorkingCopy::Reload(TBoringData* data) {
    host_ = data;
    copy_.ClearRows();
    if (const TTextColumnData* column = FindTextColumnData(data)) {
        copy_.Assign(*column);
    }
}

bool TWorkingCopy::WriteBack(DataAccesser accesser) const {
    TBoringData* boring = host_;
    if (boring == nullptr) {
        // The return code is ignored; only whether `boring` ends up non-null matters, and
        // FindTextColumnData turns a null boring into a false result.
        CallDataAccesser(accesser, &boring);
    }
    TTextColumnData* target = FindTextColumnData(boring);
    if (target == nullptr) {
        return false;
    }
    target->Assign(copy_);
    return true;
}

}  // namespace lithonote
