// lnhost edit --gui: the BED editor host's road on real windows. lnhost's own window shows the
// host menu with the add-ons' entries and runs the message loop until it is closed; a script,
// where given, is played on the real windows as a person's actions (the host's words "menu",
// "update" and "hostclose" included) and each form is photographed where asked.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/host_menu.h"

namespace lithonote::host {

// What the host's words and its window call in the editor add-on.
struct EditHostCalls {
    std::function<void(HostMenuItem&)> menu;  // on_menu
    std::function<void()> update;             // data_update
    std::function<void()> close;              // on_close
};

class EditHostWindow {
  public:
    // Made only where HasWindows() (host/gui_settings.h) says so.
    explicit EditHostWindow(const std::u16string& caption);
    ~EditHostWindow();
    EditHostWindow(const EditHostWindow&) = delete;
    EditHostWindow& operator=(const EditHostWindow&) = delete;

    void* Handle() const;

    // Shows the menu and runs until the window is closed, calling close as it goes. With a
    // script, the window is closed when the script is done and no form is open. False, with
    // the reason on stderr, when the script could not be read or stopped.
    bool Run(HostMenu& menu, const EditHostCalls& calls,
             const std::optional<std::string>& script_path,
             const std::optional<std::string>& screenshots);

    struct TState;

  private:
    std::unique_ptr<TState> state_;
};

}  // namespace lithonote::host
