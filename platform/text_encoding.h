// Conversions between bytes and UTF-16 text for the encodings the XML files use. Code pages go
// through the system (iconv on POSIX, MultiByteToWideChar/WideCharToMultiByte on Windows), but
// for decoding by DecodeTextLines, where the system sees only what our decoders do not know;
// Shift_JIS is code page 932 everywhere, whatever the system's ANSI code page.
#pragma once
#include <string>
#include <string_view>

namespace lithonote::platform {

enum class TextEncoding { Utf16LittleEndian, Utf16BigEndian, Utf8, Utf7, ShiftJis };

// The byte-order mark the encoding writes (empty for UTF-7 and Shift_JIS).
std::string_view ByteOrderMark(TextEncoding encoding);

// Bytes without byte-order mark to text. Ill-formed bytes become a replacement character
// (U+FFFD; on Windows the code page's own default); decoding never fails.
std::u16string DecodeText(std::string_view bytes, TextEncoding encoding);

// DecodeText with every line end (CR, LF or CR LF) made CR LF, and CR LF after a last line
// without one: the text a string list reads and joins again. UTF-8, UTF-16 and Shift_JIS go
// through decoders of our own that give the same text.
std::u16string DecodeTextLines(std::string_view bytes, TextEncoding encoding);

// Text to bytes without byte-order mark. Characters the encoding lacks become "?" (Windows
// first maps some to a close character, as its own conversions do).
std::string EncodeText(std::u16string_view text, TextEncoding encoding);

}  // namespace lithonote::platform
