// Which encoding an XML file's bytes are in: byte-order mark, first bytes, byte patterns and,
// last, the XML declaration. Codes are those of TDwXmlDocument::Encoding.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace lithonote {

inline constexpr std::int32_t kEncodingUndetermined = 0;
inline constexpr std::int32_t kEncodingUtf16LittleEndian = 1;
inline constexpr std::int32_t kEncodingUtf16BigEndian = 2;
inline constexpr std::int32_t kEncodingUtf8 = 3;
inline constexpr std::int32_t kEncodingUtf7 = 4;
inline constexpr std::int32_t kEncodingShiftJis = 5;
inline constexpr std::int32_t kEncodingJis = 6;
inline constexpr std::int32_t kEncodingEucJp = 7;

// Decides from the first 256 bytes of the stream; but when those say Shift_JIS, a stream that is
// well-formed UTF-8 beyond ASCII throughout, and either not Shift_JIS or declared UTF-8, is UTF-8.
std::int32_t DetectXmlEncoding(std::string_view stream);
// DetectXmlEncoding from the start of a stream alone: nothing when the start is shorter than
// the bytes detection looks at, or when the outcome needs the rest of the stream.
std::optional<std::int32_t> DetectXmlEncodingOfStart(std::string_view start);

// The code named by an XML declaration in the first 255 bytes, or 0.
std::int32_t DeclaredXmlEncoding(std::string_view buffer);

// The code that the byte patterns of the first 255 bytes suggest, or 0. Rules that look ahead
// past that window read at most to the end of the buffer, never beyond it.
std::int32_t GuessEncodingFromBytes(std::string_view buffer);

}  // namespace lithonote
