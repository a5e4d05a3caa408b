#include "util/xml/xml_file.h"

#include <optional>

#include "platform/file_bytes.h"
#include "platform/text_encoding.h"
#include "util/error/error_report.h"
#include "util/xml/japanese_rewrite.h"
#include "util/xml/xml_text.h"

namespace lithonote {
namespace {

using platform::TextEncoding;

// The decoder of codes 1 to 5; JIS and EUC are read as Shift_JIS after their rewrite.
std::optional<TextEncoding> PlatformEncoding(std::int32_t encoding) {
    switch (encoding) {
        case kEncodingUtf16LittleEndian:
            return TextEncoding::Utf16LittleEndian;
        case kEncodingUtf16BigEndian:
            return TextEncoding::Utf16BigEndian;
        case kEncodingUtf8:
            return TextEncoding::Utf8;
        case kEncodingUtf7:
            return TextEncoding::Utf7;
        case kEncodingShiftJis:
        case kEncodingJis:
        case kEncodingEucJp:
            return TextEncoding::ShiftJis;
        default:
            return std::nullopt;
    }
}

// The stream's text as the platform decodes it (byte-order mark skipped), or nothing when the
// encoding is undetermined or unknown. Detects a code of 0; rewrites JIS and EUC in place.
std::optional<std::u16string> DecodeXmlStream(std::string& stream, std::int32_t& encoding) {
    if (encoding == kEncodingUndetermined) {
        encoding = DetectXmlEncoding(stream);
    }
    const auto platform_encoding = PlatformEncoding(encoding);
    if (!platform_encoding) {
        return std::nullopt;
    }
    if (encoding == kEncodingJis) {
        JisToShiftJis(stream);
    } else if (encoding == kEncodingEucJp) {
        EucToShiftJis(stream);
    }
    std::string_view bytes = stream;
    const std::string_view mark = platform::ByteOrderMark(*platform_encoding);
    if (!mark.empty() && bytes.starts_with(mark)) {
        bytes.remove_prefix(mark.size());
    }
    return platform::DecodeText(bytes, *platform_encoding);
}

}  // namespace

std::u16string NormalizeLineBreaks(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size() + text.size() / 32 + 2);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            end = text.size();
        }
        out.append(text.substr(start, end - start));
        out += u"\r\n";
        if (end < text.size() && text[end] == u'\r') {
            ++end;
        }
        if (end < text.size() && text[end] == u'\n') {
            ++end;
        }
        start = end;
    }
    return out;
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') {
            ++end;
        }
        lines.emplace_back(text.substr(start, end - start));
        if (end < text.size() && text[end] == u'\r') {
            ++end;
        }
        if (end < text.size() && text[end] == u'\n') {
            ++end;
        }
        start = end;
    }
    return lines;
}

std::u16string JoinLines(const std::vector<std::u16string>& lines) {
    std::size_t size = 0;
    for (const auto& line : lines) {
        size += line.size() + 2;
    }
    std::u16string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += u"\r\n";
    }
    return text;
}

bool LoadXmlText(std::string& stream, std::vector<std::u16string>& lines, std::int32_t& encoding) {
    const auto text = DecodeXmlStream(stream, encoding);
    if (!text) {
        return false;
    }
    lines = SplitLines(*text);
    return true;
}

std::optional<std::u16string> DecodeXmlText(std::string& stream, std::int32_t& encoding) {
    // The lines joined again, each ending with CR LF, without building the list.
    auto text = DecodeXmlStream(stream, encoding);
    if (!text) {
        return std::nullopt;
    }
    return NormalizeLineBreaks(*text);
}

bool ParseXmlStream(std::string& stream, TDwXmlDocument& document, std::int32_t encoding) {
    const auto text = DecodeXmlText(stream, encoding);
    if (!text) {
        return false;
    }
    if (!Parse(document, *text, encoding)) {
        ShowErrorMessage(kXmlParseFailedMessage);
        return false;
    }
    return true;
}

bool ReadXmlFile(const std::filesystem::path& file, TDwXmlDocument& document,
                 std::int32_t encoding) {
    std::string stream = platform::ReadFileBytes(file);
    return ParseXmlStream(stream, document, encoding);
}

bool WriteXmlFile(const std::filesystem::path& file, TDwXmlDocument& document, bool compact_empty) {
    std::u16string text;
    ToText(document, text, u"  ", compact_empty);
    if (document.Encoding == kEncodingUndetermined) {
        return false;
    }
    const auto platform_encoding =
        document.Encoding <= kEncodingShiftJis ? PlatformEncoding(document.Encoding) : std::nullopt;
    if (!platform_encoding) {
        ShowErrorMessage(kUnsupportedEncodingMessage);
        return false;
    }
    std::string bytes(platform::ByteOrderMark(*platform_encoding));
    bytes += platform::EncodeText(NormalizeLineBreaks(text), *platform_encoding);
    platform::WriteFileBytes(file, bytes);
    return true;
}

}  // namespace lithonote
