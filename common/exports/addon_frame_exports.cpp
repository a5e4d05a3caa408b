// Identity and handshake exports, compiled into each add-on with its own identifier and code.
#include "common/exports/export_guard.h"
#include "common/handshake.h"
#include "interface/frame_exports.h"
#include "platform/application_window.h"

LN_EXPORT std::int32_t LN_STDCALL get_additional_name(lithonote::HostString* name,
                                                      std::int32_t* code) {
    // Checked before the guard, so a null pointer yields kFalse without writing either output.
    if (name == nullptr || code == nullptr) {
        return lithonote::kFalse;
    }
    return lithonote::GuardedExport(lithonote::kFalse, [&] {
        *name = LITHONOTE_ADDON_IDENTIFIER;
        *code = LITHONOTE_ADDON_CODE;
        return lithonote::kTrue;
    });
}

// The result is what AnswerWithModuleGenerator gives for this challenge and check word, the value
// the host checks with IsGenuineAnswer.
LN_EXPORT std::uint32_t LN_STDCALL init(std::uint32_t challenge, std::uint16_t check_word) {
    return lithonote::handshake::AnswerWithModuleGenerator(challenge, check_word);
}

#if defined(LITHONOTE_ADDON_WINDOW)
// Compiled only when LITHONOTE_ADDON_WINDOW is defined; the handle goes straight to
// SetApplicationWindow.
LN_EXPORT void LN_STDCALL set_window_handle(void* main_window) {
    lithonote::platform::SetApplicationWindow(main_window);
}
#endif
