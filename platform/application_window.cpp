/*
 * Keeps one process-wide window pointer, null until SetApplicationWindow stores it, which
 * ApplicationWindow returns.
 */
#include "platform/application_window.h"

namespace lithonote::platform {
namespace {
void* g_application_window = nullptr;
}

void SetApplicationWindow(void* window) {
    g_application_window = window;
}
void* ApplicationWindow() {
    return g_application_window;
}

}  // namespace lithonote::platform
