// Our decoders against the system's conversion (iconv in this build): the first byte chooses the
// encoding, the rest is the text. The text with its lines joined again must be the system's,
// and the decoders must take exactly the codes they say they know; the decoder of a reader's kept
// UTF-8 pieces must agree with the whole-text one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/line_ends.h"
#include "platform/text_decoders.h"
#include "platform/text_encoding.h"

namespace {

using lithonote::platform::TextEncoding;

constexpr TextEncoding kEncodings[] = {TextEncoding::Utf8, TextEncoding::ShiftJis,
                                       TextEncoding::Utf16LittleEndian,
                                       TextEncoding::Utf16BigEndian};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const TextEncoding encoding = kEncodings[data[0] % 4];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::u16string system = lithonote::platform::DecodeText(bytes, encoding);
    lithonote::platform::NormalizeLineEndsInPlace(system);
    if (lithonote::platform::DecodeTextLines(bytes, encoding) != system) {
        std::abort();
    }
    std::u16string ours;
    if (encoding == TextEncoding::Utf8 && lithonote::platform::DecodeUtf8Lines(bytes, ours).bytes !=
                                              lithonote::platform::KnownUtf8Length(bytes)) {
        std::abort();
    }
    // The decoder of a reader's kept pieces knows the bytes when the whole-text decoder took
    // them all, and gives what it gave.
    if (encoding == TextEncoding::Utf8) {
        std::u16string units(2 * bytes.size() + lithonote::platform::kKnownUtf8Room, u'\0');
        const auto count =
            lithonote::platform::DecodeKnownUtf8Lines(bytes, bytes.size(), units.data());
        const bool took_all = lithonote::platform::KnownUtf8Length(bytes) == bytes.size();
        if (count.has_value() != took_all ||
            (count && std::u16string_view(units.data(), *count) != ours)) {
            std::abort();
        }
    }
    if (encoding == TextEncoding::ShiftJis &&
        lithonote::platform::DecodeShiftJisLines(bytes, ours).bytes !=
            lithonote::platform::KnownShiftJisLength(bytes)) {
        std::abort();
    }
    return 0;
}
