// Encoding detection and decoding of any bytes, then the parse a file read would do.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "util/error/error_report.h"
#include "util/xml/encoding_detection.h"
#include "util/xml/xml_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lithonote::ClearErrorList();  // millions of inputs in one process
    // Exact-size views, so that any read past the input is caught.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    lithonote::GuessEncodingFromBytes(bytes);
    lithonote::DeclaredXmlEncoding(bytes);
    std::string stream(bytes);
    std::vector<std::u16string> lines;
    std::int32_t encoding = lithonote::DetectXmlEncoding(bytes);
    lithonote::LoadXmlText(stream, lines, encoding);
    lithonote::SetShowMessages(false);
    std::string again(bytes);
    lithonote::TDwXmlDocument document;
    lithonote::ParseXmlStream(again, document, 0);
    return 0;
}
