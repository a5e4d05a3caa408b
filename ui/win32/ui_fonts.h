// Fonts for the forms' windows: the face a form or grid asks for where the system has it,
// else the first Japanese interface face it has (IPA fonts are what wine finds on Linux).
#pragma once
#include <windows.h>

#include <string>

namespace lithonote::ui::win32 {

// The face to use for the wanted one; empty when the system has none of the candidates.
std::u16string AvailableFace(const std::u16string& wanted);

// A font of that face (or its stand-in) and character height in pixels; null when no face
// is found. The caller deletes it.
HFONT CreateUiFont(const std::u16string& face, int pixel_height, bool bold);

}  // namespace lithonote::ui::win32
