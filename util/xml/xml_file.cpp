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

bool ParseDecodedXml(std::u16string_view text, TDwXmlDocument& document, std::int32_t encoding) {
    if (!Parse(document, text, encoding)) {
        ShowErrorMessage(kXmlParseFailedMessage);
        return false;
    }
    return true;
}

}  // namespace

void NormalizeLineBreaksInPlace(std::u16string& text) {
    const std::size_t n = text.size();
    if (n == 0) {
        return;
    }
    const char16_t* const data = text.data();
    const bool open_end = data[n - 1] != u'\r' && data[n - 1] != u'\n';
    // Text in CR LF throughout is the common case and stays as it is: a CR not followed by LF
    // or an LF not after CR shows as a difference between the two flags (a plain loop the
    // compiler vectorises).
    unsigned lone = (data[0] == u'\n' || data[n - 1] == u'\r' || open_end) ? 1U : 0U;
    for (std::size_t i = 1; i < n; ++i) {
        lone |=
            static_cast<unsigned>(data[i - 1] == u'\r') ^ static_cast<unsigned>(data[i] == u'\n');
    }
    if (lone == 0) {
        return;
    }
    // A CR LF pair stays; every other CR or LF becomes a pair, one character more.
    std::size_t breaks = 0;
    std::size_t pairs = 0;
    for (std::size_t i = 0; i < n; ++i) {
        breaks += static_cast<std::size_t>(data[i] == u'\r' || data[i] == u'\n');
    }
    for (std::size_t i = 1; i < n; ++i) {
        pairs += static_cast<std::size_t>(data[i - 1] == u'\r' && data[i] == u'\n');
    }
    const std::size_t extra = breaks - 2 * pairs + (open_end ? 2 : 0);
    // Grown in place and filled from the back: a character moves only as far as the line
    // breaks before it grow, so nothing is overwritten before it is read.
    text.resize(n + extra);
    char16_t* const out = text.data();
    std::size_t write = n + extra;
    if (open_end) {
        out[--write] = u'\n';
        out[--write] = u'\r';
    }
    std::size_t read = n;
    while (read > 0 && write > read) {
        const char16_t c = out[--read];
        if (c == u'\n' || c == u'\r') {
            out[--write] = u'\n';
            out[--write] = u'\r';
            if (c == u'\n' && read > 0 && out[read - 1] == u'\r') {
                --read;  // the pair's CR
            }
        } else {
            out[--write] = c;
        }
    }
}

std::u16string NormalizeLineBreaks(std::u16string_view text) {
    std::u16string out(text);
    NormalizeLineBreaksInPlace(out);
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
    if (text) {
        NormalizeLineBreaksInPlace(*text);
    }
    return text;
}

bool ParseXmlStream(std::string& stream, TDwXmlDocument& document, std::int32_t encoding) {
    const auto text = DecodeXmlText(stream, encoding);
    return text && ParseDecodedXml(*text, document, encoding);
}

bool ReadXmlFile(const std::filesystem::path& file, TDwXmlDocument& document,
                 std::int32_t encoding) {
    std::optional<std::u16string> text;
    {
        // The bytes go before the tree is built.
        std::string stream = platform::ReadFileBytes(file);
        text = DecodeXmlText(stream, encoding);
    }
    return text && ParseDecodedXml(*text, document, encoding);
}

bool WriteXmlFile(const std::filesystem::path& file, TDwXmlDocument& document, bool compact_empty) {
    constexpr char16_t kIndentUnit[] = u"  ";
    // The options are the document's whatever follows, as ToText leaves them.
    document.IndentUnit = kIndentUnit;
    document.CompactEmpty = compact_empty;
    if (document.Encoding == kEncodingUndetermined) {
        return false;
    }
    const auto platform_encoding =
        document.Encoding <= kEncodingShiftJis ? PlatformEncoding(document.Encoding) : std::nullopt;
    if (!platform_encoding) {
        ShowErrorMessage(kUnsupportedEncodingMessage);
        return false;
    }
    // The text goes to the file in pieces as it is made. Each piece ends where a line ends, so
    // its line breaks and its encoding come out as those of the whole text would.
    constexpr std::size_t kPieceSize = std::size_t{1} << 15;
    platform::TFileBytesWriter writer(file);
    writer.Write(platform::ByteOrderMark(*platform_encoding));
    std::u16string piece;
    piece.reserve(kPieceSize + kPieceSize / 4);
    WriteXmlText(document, piece, kIndentUnit, compact_empty, kPieceSize,
                 [&](std::u16string& text) {
                     NormalizeLineBreaksInPlace(text);
                     writer.Write(platform::EncodeText(text, *platform_encoding));
                     text.clear();
                 });
    writer.Close();
    return true;
}

}  // namespace lithonote
