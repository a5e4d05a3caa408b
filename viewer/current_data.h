// The working copy of a column add-on: its own copy of the current boring's text column
// data, refreshed when the host names another boring.
#pragma once

#include "common/text_column_data.h"
#include "interface/boring_data.h"

namespace lithonote {

class TCurrentData {
  public:
    // The same boring again changes nothing. Another one (or none) drops the rows; the copy
    // then takes header, table and rows of the boring's text column data, when it has one.
    void Set(TBoringData* data);

    TBoringData* Host() const { return host_; }
    const TTextColumnData& WorkingCopy() const { return copy_; }

  private:
    TBoringData* host_ = nullptr;
    TTextColumnData copy_;
};

}  // namespace lithonote
