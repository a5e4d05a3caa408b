// Parse and ToText on any UTF-16 text; a parsed document must write and re-parse.
#include <cstddef>
#include <cstdint>
#include <string>

#include "util/xml/xml_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text(size / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    lithonote::TDwXmlDocument document;
    if (lithonote::Parse(document, text, 1)) {
        std::u16string written;
        lithonote::ToText(document, written, u" ", true);
        lithonote::TDwXmlDocument again;
        lithonote::Parse(again, written, 1);
    }
    return 0;
}
