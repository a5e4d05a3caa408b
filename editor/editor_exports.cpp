// The editor add-on's own exports: the write-back of the edited data into the host's, and
// closing the editing window. Each forwards to the module's TEditorAddon through the guard; the
// window exports it shares with the other window add-ons forward to it as WindowAddon.
#include "interface/editor_exports.h"
#include "common/exports/export_guard.h"
#include "editor/editor_addon.h"

using lithonote::Editor;
using lithonote::GuardedExport;
using lithonote::kTrue;

lithonote::TUiAddon& lithonote::WindowAddon() {
    return Editor();
}

LN_EXPORT std::int32_t LN_STDCALL data_update() {
    return GuardedExport(kTrue, [] { return Editor().DataUpdate(); });
}

LN_EXPORT void LN_STDCALL on_close() {
    GuardedExport([] { Editor().OnClose(); });
}
