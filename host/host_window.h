// lnhost's own main window on Windows: what a host binds with set_window_handle and what owns
// the add-ons' real windows under --gui.
#pragma once
#include <string>

namespace lithonote::host {

class HostWindow {
  public:
    // Shown at once, with the caption.
    explicit HostWindow(const std::u16string& caption);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    void* Handle() const { return window_; }

  private:
    void* window_ = nullptr;
};

}  // namespace lithonote::host
