#include "util/xml/xml_file.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/file_bytes.h"
#include "platform/line_ends.h"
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

// The stream's bytes to decode (byte-order mark skipped) and their platform encoding, or nothing
// when the encoding is undetermined or unknown. Detects a code of 0; rewrites JIS and EUC in place.
std::optional<std::pair<std::string_view, TextEncoding>> PrepareXmlStream(std::string& stream,
                                                                          std::int32_t& encoding) {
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
    return std::pair{bytes, *platform_encoding};
}

bool ParseDecodedXml(std::u16string_view text, TDwXmlDocument& document, std::int32_t encoding,
                     TParseStop* stop = nullptr) {
    if (!Parse(document, text, encoding, stop)) {
        ShowErrorMessage(kXmlParseFailedMessage);
        return false;
    }
    return true;
}

// UTF-8 whose every code our decoder knows is parsed as it stands, without its text decoded
// whole; nothing for other bytes.
std::optional<bool> ParseKnownUtf8(std::string_view bytes, TextEncoding platform_encoding,
                                   TDwXmlDocument& document, std::int32_t encoding,
                                   TParseStop* stop = nullptr) {
    if (platform_encoding != TextEncoding::Utf8) {
        return std::nullopt;
    }
    const std::optional<bool> parsed = ParseUtf8(document, bytes, encoding, stop);
    if (parsed == false) {
        ShowErrorMessage(kXmlParseFailedMessage);
    }
    return parsed;
}

}  // namespace

void NormalizeLineBreaksInPlace(std::u16string& text) {
    platform::NormalizeLineEndsInPlace(text);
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
    const auto prepared = PrepareXmlStream(stream, encoding);
    if (!prepared) {
        return false;
    }
    lines = SplitLines(platform::DecodeText(prepared->first, prepared->second));
    return true;
}

std::optional<std::u16string> DecodeXmlText(std::string& stream, std::int32_t& encoding) {
    // The lines joined again, each ending with CR LF, without building the list.
    const auto prepared = PrepareXmlStream(stream, encoding);
    if (!prepared) {
        return std::nullopt;
    }
    return platform::DecodeTextLines(prepared->first, prepared->second);
}

bool ParseXmlStream(std::string& stream, TDwXmlDocument& document, std::int32_t encoding,
                    TParseStop* stop) {
    const auto prepared = PrepareXmlStream(stream, encoding);
    if (!prepared) {
        return false;
    }
    if (const auto parsed =
            ParseKnownUtf8(prepared->first, prepared->second, document, encoding, stop)) {
        return *parsed;
    }
    return ParseDecodedXml(platform::DecodeTextLines(prepared->first, prepared->second), document,
                           encoding, stop);
}

bool ReadXmlFile(const std::filesystem::path& file, TDwXmlDocument& document,
                 std::int32_t encoding) {
    // A long UTF-8 file is parsed from pieces of it as they are read, so that it is never held
    // whole beside its tree. Anything else, UTF-8 whose encoding takes the whole file to tell,
    // and UTF-8 with codes the decoders do not know are read whole; so is a file no longer than
    // the buffer the pieces would take.
    constexpr std::size_t kBufferBytes = std::size_t{1} << 12;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > 2 * kBufferBytes) {
        platform::TFileBytesReader reader(file);
        // Each read fills the buffer behind what the parse still holds (a text or a tag not yet
        // ended); a text or tag longer than the buffer grows it.
        const auto fill = [&reader](std::string& bytes) {
            const std::size_t room = bytes.capacity() - bytes.size();
            return reader.Read(bytes, room >= kBufferBytes / 4 ? room : kBufferBytes);
        };
        std::string pieces;
        pieces.reserve(kBufferBytes);
        while (pieces.size() < kBufferBytes / 2 && fill(pieces)) {
        }
        const std::optional<std::int32_t> detected = encoding != kEncodingUndetermined
                                                         ? std::optional(encoding)
                                                         : DetectXmlEncodingOfStart(pieces);
        if (detected == kEncodingUtf8) {
            const std::string_view mark = platform::ByteOrderMark(TextEncoding::Utf8);
            if (pieces.starts_with(mark)) {
                pieces.erase(0, mark.size());
            }
            const std::function<bool(std::string&)> read = fill;
            if (const auto parsed = ParseUtf8Pieces(document, pieces, read, kEncodingUtf8)) {
                if (!*parsed) {
                    ShowErrorMessage(kXmlParseFailedMessage);
                }
                return *parsed;
            }
        }
    }
    std::string stream = platform::ReadFileBytes(file);
    std::u16string text;
    {
        const auto prepared = PrepareXmlStream(stream, encoding);
        if (!prepared) {
            return false;
        }
        if (const auto parsed =
                ParseKnownUtf8(prepared->first, prepared->second, document, encoding)) {
            return *parsed;
        }
        // Otherwise the bytes go before the tree is built.
        text = platform::DecodeTextLines(prepared->first, prepared->second);
        std::string().swap(stream);
    }
    return ParseDecodedXml(text, document, encoding);
}

namespace {

// The encoding a document of this code is written in; nothing for one that cannot be written.
std::optional<TextEncoding> WritableEncoding(std::int32_t encoding) {
    return encoding <= kEncodingShiftJis ? PlatformEncoding(encoding) : std::nullopt;
}

// The document's bytes, byte-order mark first, handed to `write` in pieces as the text is made.
// Each piece ends where a line ends, so its line breaks and its encoding come out as those of
// the whole text would.
void EncodeXmlDocument(TDwXmlDocument& document, TextEncoding encoding,
                       const std::u16string& indent_unit, bool compact_empty,
                       const std::function<void(std::string_view)>& write) {
    constexpr std::size_t kPieceSize = std::size_t{1} << 15;
    write(platform::ByteOrderMark(encoding));
    std::u16string piece;
    piece.reserve(kPieceSize + kPieceSize / 4);
    WriteXmlText(document, piece, indent_unit, compact_empty, kPieceSize,
                 [&](std::u16string& text) {
                     NormalizeLineBreaksInPlace(text);
                     write(platform::EncodeText(text, encoding));
                     text.clear();
                 });
}

}  // namespace

bool WriteXmlFile(const std::filesystem::path& file, TDwXmlDocument& document, bool compact_empty) {
    const std::u16string indent_unit = u"  ";
    // The options are the document's whatever follows, as ToText leaves them.
    document.IndentUnit = indent_unit;
    document.CompactEmpty = compact_empty;
    if (document.Encoding == kEncodingUndetermined) {
        return false;
    }
    const auto encoding = WritableEncoding(document.Encoding);
    if (!encoding) {
        ShowErrorMessage(kUnsupportedEncodingMessage);
        return false;
    }
    platform::TFileBytesWriter writer(file);
    EncodeXmlDocument(document, *encoding, indent_unit, compact_empty,
                      [&writer](std::string_view bytes) { writer.Write(bytes); });
    writer.Close();
    return true;
}

std::optional<std::string> XmlDocumentBytes(TDwXmlDocument& document,
                                            const std::u16string& indent_unit, bool compact_empty) {
    const auto encoding = WritableEncoding(document.Encoding);
    if (!encoding) {
        return std::nullopt;
    }
    std::string bytes;
    EncodeXmlDocument(document, *encoding, indent_unit, compact_empty,
                      [&bytes](std::string_view piece) { bytes += piece; });
    return bytes;
}

}  // namespace lithonote
