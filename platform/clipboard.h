// The clipboard as text. Windows: the system clipboard (Unicode text); elsewhere one
// clipboard in the process.
#pragma once
#include <string>

#include "abi/abi.h"

namespace lithonote::platform {

class TClipboard {
  public:
    virtual std::u16string LN_CDECL Text() = 0;
    virtual void LN_CDECL SetText(const std::u16string& text) = 0;

  protected:
    ~TClipboard() = default;
};

TClipboard& SystemClipboard();

}  // namespace lithonote::platform
