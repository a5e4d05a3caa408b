#include "host/gui_edit.h"

#include <stdexcept>

namespace lithonote::host {

// Without windows there is nothing to make: lnhost refuses --gui before it gets here.
struct EditHostWindow::TState {};

EditHostWindow::EditHostWindow(const std::u16string& /*caption*/) {
    throw std::logic_error("real windows need the Windows build");
}

EditHostWindow::~EditHostWindow() = default;

void* EditHostWindow::Handle() const {
    return nullptr;
}

bool EditHostWindow::Run(HostMenu& /*menu*/, const EditHostCalls& /*calls*/,
                         const std::optional<std::string>& /*script_path*/,
                         const std::optional<std::string>& /*screenshots*/) {
    return false;
}

}  // namespace lithonote::host
