// The working copy of a window add-on: its own text column data, taken from the host's current
// boring and, where the add-on edits it, copied back into the host's object.
#pragma once
#include <cstdint>

#include "common/text_column_data.h"
#include "interface/boring_data.h"
#include "interface/host_callbacks.h"

namespace lithonote {

// The boring's text column data: what its store keeps under "TEXT_COLUMN_DATA", when that is
// text column data (checked downcast); null for no boring, no object or another kind.
TTextColumnData* FindTextColumnData(TBoringData* data);

// Asks the host for its current boring, with argument 0. Without an accesser the answer is -1
// and the pointer stays as it was.
std::int32_t CallDataAccesser(DataAccesser accesser, TBoringData** data);

class TWorkingCopy {
  public:
    // The column add-ons' rule: the same boring again changes nothing; another one (or none)
    // is taken as Reload takes it.
    void Set(TBoringData* data);
    // Always: the boring becomes the current one, the rows go, and the copy takes header, table
    // and rows of the boring's text column data when it has one (else header and table stay).
    void Reload(TBoringData* data);
    // Copies the working copy into the host's text column data: that of the current boring or,
    // when none is set, of the boring the accesser gives. False, with nothing copied, when
    // neither gives text column data.
    bool WriteBack(DataAccesser accesser) const;

    // The current boring, not owned; null before the first Set or Reload, or after null.
    TBoringData* Host() const { return host_; }
    TTextColumnData& Data() { return copy_; }
    const TTextColumnData& Data() const { return copy_; }

  private:
    TBoringData* host_ = nullptr;
    TTextColumnData copy_;
};

}  // namespace lithonote
