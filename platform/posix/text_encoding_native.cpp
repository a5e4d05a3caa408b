/*
 * Converts between the program's UTF-16 text and the byte encodings named by TextEncoding through
 * iconv. Each call opens a Converter for one direction and runs the whole input through it in one
 * pass. The Converter is closed when the call returns. Bad input never fails: each ill-formed unit
 * becomes a fixed replacement. Only a conversion that iconv cannot open throws.
 */
#include <iconv.h>

#include <algorithm>
#include <bit>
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
    // A value outside the listed enumerators falls back to UTF-8 rather than leaving the function
    // without a return.
    return "UTF-8";
}

class Converter {
  public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        // iconv_open reports failure as the handle cast from -1, not as null.
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("no conversion from ") + from + " to " + to);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() { iconv_close(handle_); }

    // Converts all of the input into `output` (bytes, grown as needed); an ill-formed or
    // unconvertible unit of `unit` bytes becomes `replacement`.
    template <typename Output>
    void Run(std::string_view input, std::size_t unit, std::string_view replacement,
             Output& output) {
        constexpr std::size_t kUnitSize = sizeof(typename Output::value_type);
        auto* in = const_cast<char*>(input.data());
        std::size_t in_left = input.size();
        std::size_t used = 0;  // bytes of output filled
        // The starting room is the input's size plus 16 elements, and E2BIG doubles it; for
        // example, decoding 10 bytes starts with 26 char16_t, which is 52 bytes.
        output.resize(input.size() + 16);
        auto convert = [&](char** from, std::size_t* from_left) {
            char* out = reinterpret_cast<char*>(output.data()) + used;
            std::size_t out_left = output.size() * kUnitSize - used;
            const std::size_t result = iconv(handle_, from, from_left, &out, &out_left);
            // The output pointer is rebuilt on every call because a resize may move the buffer,
            // and `used` is taken back from what iconv left in out_left.
            used = output.size() * kUnitSize - out_left;
            return result;
        };
        while (in_left > 0) {
            if (convert(&in, &in_left) != static_cast<std::size_t>(-1)) {
                continue;
            }
            if (errno == E2BIG) {
                output.resize(output.size() * 2);
                continue;
            }
            // EILSEQ: a bad unit; EINVAL: an incomplete one at the end of the input.
            const std::size_t skip = errno == EINVAL ? in_left : std::min(unit, in_left);
            in += skip;
            in_left -= skip;
            // Room is measured in bytes, so the element count is scaled by kUnitSize before the
            // replacement and a margin are checked against it.
            if ((output.size() * kUnitSize - used) < replacement.size() + 16) {
                output.resize(output.size() * 2 + replacement.size());
            }
            std::copy(replacement.begin(), replacement.end(),
                      reinterpret_cast<char*>(output.data()) + used);
            used += replacement.size();
            // Resets the conversion state so the unit after a replacement starts fresh.
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
        // Flush a pending shift state (UTF-7 closes its base64 run here).
        while (convert(nullptr, nullptr) == static_cast<std::size_t>(-1) && errno == E2BIG) {
            output.resize(output.size() * 2);
        }
        // `used` counts bytes, so 52 bytes become 26 char16_t.
        output.resize(used / kUnitSize);
    }

  private:
    iconv_t handle_;
};

}  // namespace

// char16_t in memory is UTF-16LE on the machines this side is built for.
static_assert(std::endian::native == std::endian::little);

std::u16string DecodeCodePage(std::string_view bytes, TextEncoding encoding) {
    Converter converter("UTF-16LE", IconvName(encoding));
    std::u16string text;
    converter.Run(bytes, 1, std::string_view("\xFD\xFF", 2), text);
    return text;
}

std::string EncodeCodePage(std::u16string_view text, TextEncoding encoding) {
    Converter converter(IconvName(encoding), "UTF-16LE");
    std::string bytes;
    // The text's memory is handed over as UTF-16LE bytes, two per unit, which the endian assertion
    // above allows.
    converter.Run(std::string_view(reinterpret_cast<const char*>(text.data()), text.size() * 2), 2,
                  "?", bytes);
    return bytes;
}

}  // namespace lithonote::platform
