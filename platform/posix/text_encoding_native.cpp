#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>

#include "platform/text_encoding_native.h"

namespace lithonote::platform {
namespace {

const char* IconvName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8:
            return "UTF-8";
        case TextEncoding::Utf7:
            return "UTF-7";
        case TextEncoding::ShiftJis:
            return "CP932";
        case TextEncoding::Utf16LittleEndian:
            return "UTF-16LE";
        case TextEncoding::Utf16BigEndian:
            return "UTF-16BE";
    }
    return "UTF-8";
}

class Converter {
  public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("no conversion from ") + from + " to " + to);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() { iconv_close(handle_); }

    // Converts all of input; on an ill-formed or unconvertible unit of `unit` bytes, appends
    // `replacement` and goes on after it.
    std::string Run(std::string_view input, std::size_t unit, std::string_view replacement) {
        std::string output;
        output.reserve(input.size() * 2 + 16);
        char buffer[16384];
        auto* in = const_cast<char*>(input.data());
        std::size_t in_left = input.size();
        while (in_left > 0) {
            char* out = buffer;
            std::size_t out_left = sizeof buffer;
            const std::size_t result = iconv(handle_, &in, &in_left, &out, &out_left);
            output.append(buffer, static_cast<std::size_t>(out - buffer));
            if (result != static_cast<std::size_t>(-1) || errno == E2BIG) {
                continue;
            }
            // EILSEQ: a bad unit; EINVAL: an incomplete one at the end of the input.
            const std::size_t skip = errno == EINVAL ? in_left : std::min(unit, in_left);
            in += skip;
            in_left -= skip;
            output.append(replacement);
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
        // Flush a pending shift state (UTF-7 closes its base64 run here).
        char* out = buffer;
        std::size_t out_left = sizeof buffer;
        iconv(handle_, nullptr, nullptr, &out, &out_left);
        output.append(buffer, static_cast<std::size_t>(out - buffer));
        return output;
    }

  private:
    iconv_t handle_;
};

}  // namespace

std::u16string DecodeCodePage(std::string_view bytes, TextEncoding encoding) {
    Converter converter("UTF-16LE", IconvName(encoding));
    const std::string raw = converter.Run(bytes, 1, std::string_view("\xFD\xFF", 2));
    std::u16string text(raw.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                        (static_cast<unsigned char>(raw[2 * i + 1]) << 8));
    }
    return text;
}

std::string EncodeCodePage(std::u16string_view text, TextEncoding encoding) {
    std::string raw(text.size() * 2, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        raw[2 * i] = static_cast<char>(text[i] & 0xFF);
        raw[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    Converter converter(IconvName(encoding), "UTF-16LE");
    return converter.Run(raw, 2, "?");
}

}  // namespace lithonote::platform
