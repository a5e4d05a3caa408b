// get on arbitrary trees: the input is parsed as XML (wrapped in an element, so every top-level
// node of the input is a child the reader may look at) and read into a text column.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/text_column_data.h"
#include "common/text_column_xml.h"
#include "platform/utf8.h"
#include "util/error/error_report.h"
#include "util/xml/xml_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lithonote::ClearErrorList();  // millions of inputs in one process
    const std::u16string text =
        lithonote::platform::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    lithonote::TDwXmlDocument document;
    lithonote::Parse(document, u"<b>" + text, 1);
    lithonote::TTextColumnData column;
    for (const auto& top : document.Root.Children) {
        lithonote::ReadTextColumnXml(top.get(), &column);
        for (const auto& child : top->Children) {
            lithonote::ReadTextColumnXml(child.get(), &column);
        }
    }
    lithonote::TDwXmlNode out;
    lithonote::BuildTextColumnXml(&out, &column);
    return 0;
}
