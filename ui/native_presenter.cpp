#include "ui/model/presenter.h"

#if defined(_WIN32)
#include "ui/win32/win32_presenter.h"
#endif

namespace lithonote::ui {

#if defined(_WIN32)

// Real windows, owned by the host window that set_window_handle binds.
TPresenter& NativePresenter() {
    static TWin32Presenter presenter;
    return presenter;
}

#else

TPresenter& NativePresenter() {
    return ScreenlessPresenter();
}

#endif

}  // namespace lithonote::ui
