#include "sdk/boring_file.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "platform/file_bytes.h"
#include "platform/message_box.h"
#include "platform/text_decoders.h"
#include "platform/utf8.h"
#include "sdk/column_changes.h"
#include "sdk/column_splice.h"
#include "sdk/shift_jis_conversion.h"
#include "sdk/xml_document.h"
#include "util/xml/encoding_detection.h"
#include "util/xml/xml_file.h"
#include "util/xml/xml_text.h"

namespace lithonote::sdk {
namespace {

constexpr char16_t kColumnElement[] = u"追加テキストデータ";
// The document element of the editor's judgement table files.
constexpr char16_t kJudgementTableElement[] = u"判定表テーブル";

// What the XML library says while it reads, for the one line that names the file.
class MessageCapture {
  public:
    MessageCapture() {
        platform::SetMessageBoxRoute(
            [this](const std::u16string& text, const std::u16string&, platform::MessageBoxKind) {
                text_ += (text_.empty() ? "" : "; ") + platform::ToUtf8(text);
                return platform::MessageBoxResult::Ok;
            });
    }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;
    ~MessageCapture() { platform::SetMessageBoxRoute({}); }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

std::string Named(const std::filesystem::path& file) {
    return platform::DescribeFile(file);
}

// The column as a text for comparing: one line, whatever the file's layout.
std::u16string Canonical(const TDwXmlNode* column) {
    return column != nullptr ? ColumnText(*column, ColumnPlace{}) : std::u16string();
}

bool SameShape(const TDwXmlNode& a, const TDwXmlNode& b) {
    return a.Name == b.Name && a.Children.size() == b.Children.size() &&
           std::equal(a.Children.begin(), a.Children.end(), b.Children.begin(),
                      [](const auto& x, const auto& y) { return SameShape(*x, *y); });
}

// Whether the spliced bytes read back as the document with the new column in its place: the
// scan and the reader agree on where the column is.
bool ReadsBack(std::string spliced, std::int32_t encoding, std::size_t children,
               const TDwXmlNode* column, std::string& reason) {
    TDwXmlDocument document;
    {
        const MessageCapture quiet;
        if (!ParseXmlStream(spliced, document, encoding)) {
            reason = "the spliced file does not read back";
            return false;
        }
    }
    TDwXmlNode* boring = DocumentElement(document);
    TDwXmlNode* found = boring != nullptr ? boring->FindChild(kColumnElement) : nullptr;
    const bool same = column == nullptr ? boring != nullptr
                                        : found != nullptr && boring->Children.size() == children &&
                                              SameShape(*found, *column);
    if (!same) {
        reason = "the spliced file reads back otherwise";
    }
    return same;
}

// A copy made here of a subtree an add-on made: the document may outlive the add-on's code,
// where the nodes' destructors of its own making are.
std::shared_ptr<TDwXmlNode> CopyTree(const TDwXmlNode& node, TDwXmlNode* parent) {
    auto copy = std::make_shared<TDwXmlNode>(parent);
    copy->NodeType = node.NodeType;
    copy->Name = node.Name;
    copy->Text = node.Text;
    copy->Attribute.Text = node.Attribute.Text;
    for (const auto& child : node.Children) {
        copy->Children.push_back(CopyTree(*child, copy.get()));
    }
    return copy;
}

// The column build made, in place of the old one (appended when there was none).
void RebuildColumn(TDwXmlNode& boring, const TDwXmlNode* column) {
    auto& children = boring.Children;
    auto old = std::find_if(children.begin(), children.end(), [](const auto& child) {
        return child->NodeType == kXmlElement && child->Name == kColumnElement;
    });
    if (column == nullptr) {
        if (old != children.end()) {
            children.erase(old);
        }
        return;
    }
    std::shared_ptr<TDwXmlNode> copy = CopyTree(*column, &boring);
    if (old != children.end()) {
        *old = std::move(copy);
    } else {
        children.push_back(std::move(copy));
    }
}

// The XML declaration's encoding made "Shift_JIS" (added when the declaration has none).
void DeclareShiftJis(std::string& bytes) {
    constexpr std::string_view kName = "Shift_JIS";
    if (!bytes.starts_with("<?xml")) {
        bytes.insert(0, "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n");
        return;
    }
    const std::size_t end = bytes.find("?>");
    const std::size_t attribute = bytes.find("encoding", 0);
    if (attribute == std::string::npos || attribute > end) {
        bytes.insert(end, " encoding=\"Shift_JIS\"");
        return;
    }
    const std::size_t open = bytes.find_first_of("\"'", attribute);
    const std::size_t close = open < end ? bytes.find(bytes[open], open + 1) : std::string::npos;
    if (close == std::string::npos || close > end) {
        throw std::runtime_error("its XML declaration cannot be read");
    }
    bytes.replace(open + 1, close - open - 1, kName);
}

// The encoding a boring is read and saved in. Detection takes an all-ASCII file for Shift_JIS,
// which reads the same; but a column saved into it must be in the encoding the file names, so
// one whose declaration says UTF-8 (and whose every byte is UTF-8) is UTF-8.
std::int32_t ReadingEncoding(std::string_view bytes) {
    const std::int32_t detected = DetectXmlEncoding(bytes);
    if (detected == kEncodingShiftJis && DeclaredXmlEncoding(bytes) == kEncodingUtf8 &&
        platform::KnownUtf8Length(bytes) == bytes.size()) {
        return kEncodingUtf8;
    }
    return detected;
}

// Whether the bytes after a UTF-16 mark can be UTF-16 markup: whole units, surrogates in pairs,
// and a "<" among them. A file cut short may end inside a unit or a pair: that is said as a
// file cut short, not held against its mark.
bool CanBeUtf16(std::string_view body, bool big_endian) {
    body.remove_suffix(body.size() % 2);
    bool markup = false;
    bool high_before = false;
    for (std::size_t i = 0; i < body.size(); i += 2) {
        const unsigned first = static_cast<unsigned char>(body[i]);
        const unsigned second = static_cast<unsigned char>(body[i + 1]);
        const unsigned unit = big_endian ? (first << 8) | second : (second << 8) | first;
        const bool high = (unit & 0xFC00) == 0xD800;
        const bool low = (unit & 0xFC00) == 0xDC00;
        if (low != high_before) {
            return false;
        }
        high_before = high;
        markup = markup || unit == u'<';
    }
    return markup;
}

// Whether the bytes are the start of one UTF-8 character that the end of the file cut off.
bool CutUtf8Character(std::string_view tail) {
    if (tail.empty() || tail.size() > 3) {
        return false;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(tail[i]); };
    const std::size_t length = byte(0) >= 0xF0 ? 4 : byte(0) >= 0xE0 ? 3 : 2;
    if (byte(0) < 0xC2 || byte(0) > 0xF4 || tail.size() >= length) {
        return false;
    }
    for (std::size_t i = 1; i < tail.size(); ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return false;
        }
    }
    return true;
}

// The byte-order mark's encoding and what the bytes after it are, when they cannot be in it.
std::optional<std::string> ContradictedMark(std::string_view bytes) {
    std::string mark;
    std::string_view body;
    bool contradicted = false;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        mark = "UTF-8";
        body = bytes.substr(3);
        const std::size_t known = platform::KnownUtf8Length(body);
        contradicted = known != body.size() && !CutUtf8Character(body.substr(known));
    } else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        const bool big_endian = bytes[0] == '\xFE';
        mark = big_endian ? "UTF-16BE" : "UTF-16LE";
        body = bytes.substr(2);
        contradicted = !CanBeUtf16(body, big_endian);
    }
    if (!contradicted) {
        return std::nullopt;
    }
    std::string is = "not " + mark;
    if (platform::KnownUtf8Length(body) == body.size()) {
        is = "UTF-8, " + is;
    } else if (platform::KnownShiftJisLength(body) == body.size()) {
        is = "Shift_JIS, " + is;
    }
    return "has a " + mark + " byte-order mark, but the bytes after it are " + is;
}

std::string Joined(const std::vector<BoringFault>& faults) {
    std::string text;
    for (const BoringFault& fault : faults) {
        text += (text.empty() ? "" : "; ") + fault.text;
    }
    return text;
}

}  // namespace

struct BoringFile::Stamp : platform::TFileStamp {};

BoringFile::BoringFile(const std::filesystem::path& file, BoringRead read) : file_(file) {
    // Stamped before the read: a change made while it reads counts as a change too.
    stamp_ = std::make_unique<const Stamp>(platform::StampFile(file));
    bytes_ = platform::ReadFileBytes(file);
    encoding_ = ReadingEncoding(bytes_);
    if (encoding_ == kEncodingUndetermined) {
        throw std::runtime_error(Named(file) + " is not XML: its encoding cannot be told");
    }
    if (const auto mark = ContradictedMark(bytes_)) {
        faults_.push_back({BoringFault::Kind::ContradictedMark, Named(file) + " " + *mark});
    }
    {
        std::string stream = bytes_;
        const MessageCapture messages;
        TParseStop stop;
        const bool parsed = ParseXmlStream(stream, document_, encoding_, &stop);
        // Without a message nothing was parsed.
        if (!parsed && messages.Text().empty()) {
            throw std::runtime_error(Named(file) + " is not XML that can be read");
        }
        const std::string cut = CutShort(stop);
        if (!parsed && cut.empty()) {
            throw std::runtime_error(Named(file) +
                                     " is not XML that can be read: " + ParseFailure(stop));
        }
        if (!cut.empty()) {
            faults_.push_back({BoringFault::Kind::CutShort, Named(file) + " is cut short: " + cut});
        }
    }
    boring_ = DocumentElement(document_);
    if (boring_ == nullptr) {
        throw std::runtime_error(faults_.empty() ? Named(file) + " has no document element"
                                                 : Joined(faults_));
    }
    if (boring_->Name == kJudgementTableElement) {
        throw std::runtime_error(Named(file) + " is a judgement table file (" +
                                 platform::ToUtf8(kJudgementTableElement) + "), not a boring");
    }
    if (read == BoringRead::Whole && !faults_.empty()) {
        throw std::runtime_error(Joined(faults_));
    }
}

BoringFile::~BoringFile() = default;

std::string BoringFile::EncodingName() const {
    switch (encoding_) {
        case kEncodingUtf16LittleEndian:
            return "UTF-16LE";
        case kEncodingUtf16BigEndian:
            return "UTF-16BE";
        case kEncodingUtf8:
            return "UTF-8";
        case kEncodingUtf7:
            return "UTF-7";
        case kEncodingShiftJis:
            return "Shift_JIS";
        case kEncodingJis:
            return "ISO-2022-JP";
        case kEncodingEucJp:
            return "EUC-JP";
        default:
            return "an unknown encoding";
    }
}

bool BoringFile::CanSave() const {
    return encoding_ != kEncodingJis && encoding_ != kEncodingEucJp;
}

void BoringFile::ConvertToShiftJis() {
    if (CanSave()) {
        return;
    }
    ShiftJisConversion converted =
        encoding_ == kEncodingJis ? Iso2022JpToShiftJis(bytes_) : EucJpToShiftJis(bytes_);
    std::string bytes = std::move(converted.bytes);
    try {
        DeclareShiftJis(bytes);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(Named(file_) + ": " + error.what());
    }
    bytes_ = std::move(bytes);
    encoding_ = kEncodingShiftJis;
    document_.Encoding = kEncodingShiftJis;
    converted_ = true;
    replaced_in_conversion_ = converted.replaced;
}

void BoringFile::CheckSave(const std::filesystem::path& target, const SaveConsent& consent) {
    if (!CanSave()) {
        throw ESaveRefused(
            Named(file_) + " is in " + EncodingName() + ", which can be read but not written back",
            ESaveRefused::Consent::ConvertToShiftJis);
    }
    platform::CheckFileWritable(target);
    std::string reason;
    if (!consent.rewrite_whole && !FindColumnPlace(bytes_, encoding_, reason)) {
        throw ESaveRefused(Named(file_) +
                               ": the text column cannot be put into the file's own "
                               "bytes (" +
                               reason +
                               "); a save would write the whole document anew, and the file's "
                               "own layout, comments and references would be lost",
                           ESaveRefused::Consent::RewriteWhole);
    }
}

std::vector<std::string> BoringFile::KeepColumn(XmlBuildFn build, TBasicAdditionalData* data) {
    TDwXmlNode built;
    build(&built, data);
    const TDwXmlNode* column = built.Children.empty() ? nullptr : built.Children.front().get();
    kept_column_ = Canonical(column);
    return ColumnChanges(boring_->FindChild(kColumnElement), column);
}

void RefuseColumnChanges(const std::filesystem::path& file, const std::vector<std::string>& changes,
                         const SaveConsent& consent) {
    if (changes.empty() || consent.accept_column_changes) {
        return;
    }
    std::string message =
        Named(file) + ": a save would not keep its text column as the file has it:";
    for (const std::string& change : changes) {
        message += "\n  " + change;
    }
    throw ESaveRefused(message, ESaveRefused::Consent::AcceptColumnChanges);
}

std::optional<std::string> BoringFile::SplicedBytes(const TDwXmlNode* column,
                                                    std::string& reason) const {
    const auto place = FindColumnPlace(bytes_, encoding_, reason);
    if (!place) {
        return std::nullopt;
    }
    std::string spliced = SpliceColumn(bytes_, encoding_, *place, column);
    const std::size_t children = boring_->Children.size() + (place->found ? 0 : 1);
    if (!ReadsBack(spliced, encoding_, children, column, reason)) {
        return std::nullopt;
    }
    return spliced;
}

std::string BoringFile::WholeBytes(const TDwXmlNode* column) {
    RebuildColumn(*boring_, column);
    // Two blanks a level, unless that would make a deeply nested file many times its size.
    const std::optional<std::string> bytes = DocumentBytes(document_, 2 * bytes_.size());
    if (!bytes) {
        throw platform::EFileError("cannot write " + Named(file_) + " in " + EncodingName());
    }
    return *bytes;
}

BoringSave BoringFile::Save(XmlBuildFn build, TBasicAdditionalData* data,
                            const std::filesystem::path& target, std::string& note,
                            const SaveConsent& consent) {
    TDwXmlNode built;
    build(&built, data);
    const TDwXmlNode* column = built.Children.empty() ? nullptr : built.Children.front().get();
    // The file itself, even when another program has taken it away meanwhile.
    std::error_code error;
    const bool in_place = std::filesystem::equivalent(target, file_, error) ||
                          std::filesystem::weakly_canonical(target, error) ==
                              std::filesystem::weakly_canonical(file_, error);
    if (!converted_ && kept_column_ && *kept_column_ == Canonical(column)) {
        if (!in_place) {
            platform::WriteFileBytes(target, bytes_);
        }
        return BoringSave::Unchanged;
    }
    std::string reason;
    std::optional<std::string> bytes = SplicedBytes(column, reason);
    BoringSave saved = BoringSave::Spliced;
    if (bytes) {
        if (column != nullptr && !ColumnEncodes(*column, encoding_)) {
            note = "characters that " + EncodingName() + " lacks were written as \"?\"";
        }
    } else {
        note = "the text column cannot be put into the file's own bytes (" + reason + ")";
        bytes = WholeBytes(column);
        if (!consent.rewrite_whole) {
            beside_ = platform::WriteNewFileBeside(file_, *bytes);
            note += "; the whole document was not written over it, but to " + Named(beside_);
            return BoringSave::WrittenBeside;
        }
        note += "; the whole document is written anew";
        saved = BoringSave::Rewritten;
    }
    try {
        platform::WriteFileBytes(target, *bytes, in_place ? stamp_.get() : nullptr);
    } catch (const platform::EFileChanged& changed) {
        // Someone else's change is theirs: it stays, and the session goes beside it.
        beside_ = platform::WriteNewFileBeside(file_, *bytes);
        note = std::string(changed.what()) + "; it was left as it is, and the session saved to " +
               Named(beside_);
        return BoringSave::WrittenBeside;
    }
    return saved;
}

}  // namespace lithonote::sdk
