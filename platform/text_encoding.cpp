#include "platform/text_encoding.h"

#include <bit>
#include <cstring>

#include "platform/text_encoding_native.h"

namespace lithonote::platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

std::u16string DecodeUtf16(std::string_view bytes, bool big_endian) {
    std::u16string text;
    text.resize(bytes.size() / 2);
    if (big_endian == (std::endian::native == std::endian::big)) {
        std::memcpy(text.data(), bytes.data(), text.size() * 2);  // already in memory order
    } else {
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        for (std::size_t i = 0; i < text.size(); ++i) {
            const unsigned first = data[2 * i];
            const unsigned second = data[2 * i + 1];
            text[i] =
                static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first);
        }
    }
    if (bytes.size() % 2 != 0) {
        text.push_back(kReplacement);  // half a code unit at the end
    }
    return text;
}

std::string EncodeUtf16(std::u16string_view text, bool big_endian) {
    std::string bytes;
    bytes.resize(text.size() * 2);
    if (big_endian == (std::endian::native == std::endian::big)) {
        std::memcpy(bytes.data(), text.data(), bytes.size());  // already in memory order
        return bytes;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto high = static_cast<char>(text[i] >> 8);
        const auto low = static_cast<char>(text[i] & 0xFF);
        bytes[2 * i] = big_endian ? high : low;
        bytes[2 * i + 1] = big_endian ? low : high;
    }
    return bytes;
}

}  // namespace

std::string_view ByteOrderMark(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf16LittleEndian:
            return "\xFF\xFE";
        case TextEncoding::Utf16BigEndian:
            return "\xFE\xFF";
        case TextEncoding::Utf8:
            return "\xEF\xBB\xBF";
        default:
            return {};
    }
}

std::u16string DecodeText(std::string_view bytes, TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf16LittleEndian:
            return DecodeUtf16(bytes, false);
        case TextEncoding::Utf16BigEndian:
            return DecodeUtf16(bytes, true);
        default:
            return DecodeCodePage(bytes, encoding);
    }
}

std::string EncodeText(std::u16string_view text, TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf16LittleEndian:
            return EncodeUtf16(text, false);
        case TextEncoding::Utf16BigEndian:
            return EncodeUtf16(text, true);
        default:
            return EncodeCodePage(text, encoding);
    }
}

}  // namespace lithonote::platform
