/*
 * Implements the system clipboard for Unicode text through the Win32 clipboard calls. The
 * clipboard is opened with the application window as owner and closed before each method returns,
 * and SystemClipboard hands out one shared instance.
 */
#include <windows.h>

#include <cstring>

#include "platform/application_window.h"
#include "platform/clipboard.h"

namespace lithonote::platform {
namespace {

// The system clipboard as Unicode text. A clipboard held by another program reads as empty
// and refuses the write, as it does for every Windows program.
class TWindowsClipboard final : public TClipboard {
  public:
    std::u16string LN_CDECL Text() override {
        std::u16string text;
        if (!::OpenClipboard(static_cast<HWND>(ApplicationWindow()))) {
            return text;
        }
        if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* units = static_cast<const char16_t*>(::GlobalLock(data))) {
                // The scan stops at the block's end as well as at a terminator, so a block holding
                // no terminating zero is not read past.
                const SIZE_T capacity = ::GlobalSize(data) / sizeof(char16_t);
                SIZE_T length = 0;
                while (length < capacity && units[length] != u'\0') {
                    ++length;
                }
                text.assign(units, length);
                ::GlobalUnlock(data);
            }
        }
        ::CloseClipboard();
        return text;
    }

    void LN_CDECL SetText(const std::u16string& text) override {
        if (!::OpenClipboard(static_cast<HWND>(ApplicationWindow()))) {
            return;
        }
        ::EmptyClipboard();
        // One unit more than the text, so the copy from c_str() includes the terminating zero.
        const SIZE_T bytes = (text.size() + 1) * sizeof(char16_t);
        if (HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes)) {
            if (void* target = ::GlobalLock(memory)) {
                std::memcpy(target, text.c_str(), bytes);
                ::GlobalUnlock(memory);
                // Once set, the memory belongs to the system and is not freed here; only a refused
                // handle is freed.
                if (::SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
                    ::GlobalFree(memory);
                }
            } else {
                ::GlobalFree(memory);
            }
        }
        ::CloseClipboard();
    }
};

}  // namespace

TClipboard& SystemClipboard() {
    static TWindowsClipboard clipboard;
    return clipboard;
}

}  // namespace lithonote::platform
