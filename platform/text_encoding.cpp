#include "platform/text_encoding.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "platform/line_ends.h"
#include "platform/text_decoders.h"
#include "platform/text_encoding_native.h"

namespace lithonote::platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The code units of UTF-16 bytes in the given order, so that a text is made straight from them
// at its size, without being filled with zeros first.
template <bool BigEndian>
class Utf16Units {
  public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = char16_t;
    using difference_type = std::ptrdiff_t;
    using pointer = const char16_t*;
    using reference = char16_t;

    explicit Utf16Units(const unsigned char* at) : at_(at) {}
    char16_t operator*() const {
        return static_cast<char16_t>(BigEndian ? (at_[0] << 8) | at_[1] : (at_[1] << 8) | at_[0]);
    }
    Utf16Units& operator++() {
        at_ += 2;
        return *this;
    }
    difference_type operator-(const Utf16Units& other) const { return (at_ - other.at_) / 2; }
    bool operator==(const Utf16Units& other) const { return at_ == other.at_; }

  private:
    const unsigned char* at_;
};

template <bool BigEndian>
std::u16string DecodeUtf16(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t units = bytes.size() / 2;
    std::u16string text(Utf16Units<BigEndian>(data), Utf16Units<BigEndian>(data + 2 * units));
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
            return DecodeUtf16<false>(bytes);
        case TextEncoding::Utf16BigEndian:
            return DecodeUtf16<true>(bytes);
        default:
            return DecodeCodePage(bytes, encoding);
    }
}

std::u16string DecodeTextLines(std::string_view bytes, TextEncoding encoding) {
    std::u16string text;
    TDecodedPart part;
    switch (encoding) {
        case TextEncoding::Utf16LittleEndian:
        case TextEncoding::Utf16BigEndian:
            part = DecodeUtf16Lines(bytes, encoding == TextEncoding::Utf16BigEndian, text);
            break;
        case TextEncoding::Utf8:
            part = DecodeUtf8Lines(bytes, text);
            break;
        case TextEncoding::ShiftJis:
            part = DecodeShiftJisLines(bytes, text);
            break;
        case TextEncoding::Utf7:
            break;
    }
    if (part.bytes < bytes.size()) {
        // The system's conversion picks up where ours stopped, at the start of a code: the
        // conversions keep no state across codes, so the rest decodes as within the whole.
        std::u16string rest = DecodeText(bytes.substr(part.bytes), encoding);
        if (part.ends_with_cr && !rest.empty() && rest.front() == u'\n') {
            rest.erase(0, 1);  // the second half of a CR LF whose line end is written already
        }
        NormalizeLineEndsInPlace(rest);
        text += rest;
    }
    if (!text.empty() && text.back() != u'\n') {
        text += u"\r\n";
    }
    return text;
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
