/*
 * Holds the module-wide TViewerState, made on the first call to Viewer(), and its language
 * fallback.
 */
#include "viewer/viewer_state.h"

namespace lithonote {

std::int32_t TViewerState::OutputLanguage() const {
    return output_language_accesser != nullptr ? output_language_accesser() : kLanguageJapanese;
}

TViewerState& Viewer() {
    static TViewerState state;
    return state;
}

}  // namespace lithonote
