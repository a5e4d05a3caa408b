#include "ui/win32/ui_fonts.h"

#include <algorithm>
#include <map>

namespace lithonote::ui::win32 {
namespace {

// Named, not a lambda: the 32-bit system calls it with its own convention.
int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// A face the system really has: asked for one it lacks, it hands another.
bool HasFace(HDC dc, const std::u16string& face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    const std::size_t length = std::min<std::size_t>(face.size(), LF_FACESIZE - 1);
    std::copy_n(face.begin(), length, wanted.lfFaceName);
    bool found = false;
    ::EnumFontFamiliesExW(dc, &wanted, &NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

}  // namespace

std::u16string AvailableFace(const std::u16string& wanted) {
    // Asked on every paint of a grid: the answers are kept.
    static std::map<std::u16string, std::u16string> known;
    if (const auto it = known.find(wanted); it != known.end()) {
        return it->second;
    }
    HDC dc = ::GetDC(nullptr);
    const std::u16string candidates[] = {wanted,        u"MS UI Gothic", u"Meiryo UI",
                                         u"IPAPGothic", u"IPAGothic",    u"MS Shell Dlg 2"};
    std::u16string face;
    for (const auto& candidate : candidates) {
        if (!candidate.empty() && HasFace(dc, candidate)) {
            face = candidate;
            break;
        }
    }
    ::ReleaseDC(nullptr, dc);
    known.emplace(wanted, face);
    return face;
}

HFONT CreateUiFont(const std::u16string& face, int pixel_height, bool bold) {
    const std::u16string found = AvailableFace(face);
    if (found.empty()) {
        return nullptr;
    }
    return ::CreateFontW(-pixel_height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                         DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_DONTCARE, reinterpret_cast<LPCWSTR>(found.c_str()));
}

}  // namespace lithonote::ui::win32
