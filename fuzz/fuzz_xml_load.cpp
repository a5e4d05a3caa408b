// Encoding detection and decoding of any bytes, then the parse a file read would do. A UTF-8
// stream, which the reader walks as it stands, gives the tree, result and message of the parse
// of its decoded text, and the same outcome when its bytes arrive in pieces.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/reference_reader.h"
#include "util/error/error_report.h"
#include "util/xml/encoding_detection.h"
#include "util/xml/xml_file.h"
#include "util/xml/xml_text.h"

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
    const std::size_t before = lithonote::ErrorList().size();
    const bool read = lithonote::ParseXmlStream(again, document, 0);
    if (document.Encoding != lithonote::kEncodingUtf8) {
        return 0;
    }
    const std::size_t errors = lithonote::ErrorList().size() - before;
    std::string decoded_stream(bytes);
    std::int32_t decoded_encoding = 0;
    const auto text = lithonote::DecodeXmlText(decoded_stream, decoded_encoding);
    lithonote::TDwXmlDocument expected;
    const std::size_t middle = lithonote::ErrorList().size();
    if (!text || lithonote::Parse(expected, *text, decoded_encoding) != read ||
        lithonote::ErrorList().size() - middle != errors ||
        (errors > 0 &&
         lithonote::ErrorList().back().Message != lithonote::ErrorList()[middle - 1].Message) ||
        !lithonote::testing::TreeDifference(document.Root, expected.Root).empty()) {
        __builtin_trap();
    }
    // The same bytes arriving in pieces, as a long file is read: the outcome of all at once.
    std::string_view body = bytes;
    if (body.starts_with("\xEF\xBB\xBF")) {
        body.remove_prefix(3);
    }
    lithonote::TDwXmlDocument whole;
    const std::optional<bool> all = lithonote::ParseUtf8(whole, body, 3);
    const std::size_t piece = 1 + size % 7;
    std::size_t given = std::min(piece, body.size());
    std::string held(body.substr(0, given));
    const std::function<bool(std::string&)> next = [&](std::string& to) {
        const std::size_t more = std::min(piece, body.size() - given);
        to.append(body.substr(given, more));
        given += more;
        return more > 0;
    };
    lithonote::TDwXmlDocument pieces;
    if (lithonote::ParseUtf8Pieces(pieces, held, next, 3) != all ||
        !lithonote::testing::TreeDifference(pieces.Root, whole.Root).empty()) {
        __builtin_trap();
    }
    return 0;
}
