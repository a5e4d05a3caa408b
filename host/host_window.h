// lnhost's own main window on Windows: what a host binds with set_window_handle and what owns
// the add-ons' real windows under --gui. With a menu it is the BED editor host's window: the
// add-ons' items in its menu bar and the thread's message loop running until it is closed.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "host/host_menu.h"

namespace lithonote::host {

class HostWindow {
  public:
    // Shown at once, with the caption.
    explicit HostWindow(const std::u16string& caption);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    void* Handle() const { return window_; }

    // The menu bar built from the host's menu, every item of it shown (the add-ons' entries
    // among them). Choosing one calls on_command with it.
    void SetMenu(HostMenu& menu, std::function<void(HostMenuItem&)> on_command);
    // The command identifier of the menu bar's item of that caption; 0 when there is none.
    unsigned CommandOf(const std::u16string& caption) const;

    // Runs the thread's message loop until the window is closed (its close box, or WM_CLOSE
    // posted to it); on_close runs first, while the window still stands.
    void RunUntilClosed(std::function<void()> on_close);

    // What the window procedure reaches.
    void Command(unsigned id);
    void Closing();
    void Destroyed();

  private:
    void AddItems(void* menu, HostMenuItem& parent);

    void* window_ = nullptr;
    std::vector<HostMenuItem*> commands_;
    std::function<void(HostMenuItem&)> on_command_;
    std::function<void()> on_close_;
    bool looping_ = false;
};

}  // namespace lithonote::host
