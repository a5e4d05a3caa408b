/*
 * Converts between code-page bytes and UTF-16 text with the Win32 conversion calls. Decoding
 * converts straight into a buffer as long as the input and measures only when that buffer is too
 * small. Encoding always measures first.
 */
#include <windows.h>

#include <string>

#include "platform/text_encoding_native.h"

namespace lithonote::platform {
namespace {

// Any encoding not named here falls back to UTF-8. Shift_JIS maps to code page 932.
UINT CodePage(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf7:
            return CP_UTF7;
        case TextEncoding::ShiftJis:
            return 932;
        default:
            return CP_UTF8;
    }
}

}  // namespace

std::u16string DecodeCodePage(std::string_view bytes, TextEncoding encoding) {
    if (bytes.empty()) {
        return {};
    }
    const UINT code_page = CodePage(encoding);
    const int in_size = static_cast<int>(bytes.size());
    // None of these code pages makes more UTF-16 units than it has bytes, so one call into a
    // buffer of that size does; the size is asked first only if it should not.
    std::u16string text(bytes.size(), u'\0');
    int size = ::MultiByteToWideChar(code_page, 0, bytes.data(), in_size,
                                     reinterpret_cast<LPWSTR>(text.data()), in_size);
    // The first call returns 0 for any failure. Only a too-small buffer leads to measuring and
    // converting again; any other failure leaves size at 0.
    if (size == 0 && ::GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
        size = ::MultiByteToWideChar(code_page, 0, bytes.data(), in_size, nullptr, 0);
        text.assign(static_cast<std::size_t>(size), u'\0');
        ::MultiByteToWideChar(code_page, 0, bytes.data(), in_size,
                              reinterpret_cast<LPWSTR>(text.data()), size);
    }
    // Trims the buffer to the units written, or to empty when the conversion failed.
    text.resize(static_cast<std::size_t>(size > 0 ? size : 0));
    return text;
}

std::string EncodeCodePage(std::u16string_view text, TextEncoding encoding) {
    if (text.empty()) {
        return {};
    }
    const UINT code_page = CodePage(encoding);
    const auto* wide = reinterpret_cast<LPCWSTR>(text.data());
    const int in_size = static_cast<int>(text.size());
    // A first call with no buffer gives the byte count. A count of 0, from a failure, yields an
    // empty string without a second call.
    const int size =
        ::WideCharToMultiByte(code_page, 0, wide, in_size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (size > 0) {
        ::WideCharToMultiByte(code_page, 0, wide, in_size, bytes.data(), size, nullptr, nullptr);
    }
    return bytes;
}

}  // namespace lithonote::platform
