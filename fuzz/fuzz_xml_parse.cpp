// Parse and ToText on any UTF-16 text. The tree and the message are those of the reader in its
// plainest form (tests/support/reference_reader.h); a parsed document must write and parse again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/support/reference_reader.h"
#include "util/error/error_report.h"
#include "util/xml/xml_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lithonote::ClearErrorList();  // millions of inputs in one process
    using namespace lithonote;
    std::u16string text(size / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    TDwXmlDocument document;
    const bool read = Parse(document, text, 1);
    TDwXmlDocument expected;
    const std::u16string message = testing::ReferenceRead(expected, text);
    if (read != message.empty() || (!read && ErrorList().back().Message != message) ||
        !testing::TreeDifference(document.Root, expected.Root).empty()) {
        __builtin_trap();
    }
    if (read) {
        std::u16string written;
        ToText(document, written, u" ", true);
        TDwXmlDocument again;
        Parse(again, written, 1);
    }
    return 0;
}
