// The host component that owns what an add-on shows (its settings dialogs): it gives the
// native window the dialog belongs to and, where the host has its own way of showing forms
// (a terminal, a test script), the presenter to show them with.
#pragma once

#include "abi/abi.h"

// Handed over by pointer only, so a host compiles none of the UI substitute's headers.
namespace lithonote::ui {
class TPresenter;
}  // namespace lithonote::ui

namespace lithonote {

class TOwnerComponent {
  public:
    // The native window to own the dialog; null for none.
    virtual void* LN_CDECL WindowHandle() = 0;
    // The host's presenter, or null to let the add-on show its forms natively.
    virtual ui::TPresenter* LN_CDECL Presenter() = 0;

  protected:
    ~TOwnerComponent() = default;
};

}  // namespace lithonote
