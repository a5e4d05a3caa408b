// The owner component a window add-on shows its forms for: the presenter they go through and
// the native window they belong to.
#pragma once

#include "interface/owner_component.h"
#include "ui/model/presenter.h"

namespace lithonote {

// The presenter a form for the owner goes through: the owner's, or the module's own.
ui::TPresenter& PresenterFor(TOwnerComponent* owner);
// The owner's native window; without one, the host window bound by set_window_handle.
void* OwnerWindowOf(TOwnerComponent* owner);

}  // namespace lithonote
