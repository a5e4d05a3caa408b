#include "util/xml/xml_text.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/inlining.h"
#include "platform/simd_block.h"
#include "platform/text_decoders.h"
#include "util/error/error_report.h"
#include "util/text/string_to_int.h"
#include "util/xml/interned_names.h"
#include "util/xml/node_blocks.h"
#include "util/xml/piece_strings.h"
#include "util/xml/short_bytes.h"
#include "util/xml/xml_references.h"
#include "util/xml/xml_scan.h"

namespace lithonote::xml_detail {
namespace {

// Ends the walk of Parse with a message for the error list; where it stopped (an index into
// the text walked) and the end tag's name for the caller's TParseStop.
struct ParseError {
    std::u16string message;
    TParseStopKind kind;
    std::size_t at;
    std::u16string end_tag{};
};

// Ends the walk of UTF-8 at a code the decoders do not know: the text is decoded whole instead.
struct UnknownCode {};
// A piece of the text as the node keeps it, appended.
void AppendUnits(std::u16string& out, std::u16string_view piece) {
    out.append(piece);
}

void AppendUnits(std::u16string& out, Text<unsigned char> piece) {
    if (!platform::AppendKnownUtf8Lines({reinterpret_cast<const char*>(piece.data()), piece.size()},
                                        out)) {
        throw UnknownCode{};
    }
}

// A piece of the text decoded into `units`, which has room for two units a byte and for
// platform::kKnownUtf8Room at least; `readable` characters from its start may be read: how many
// units it made.
std::size_t DecodeInto(std::u16string_view piece, std::size_t readable, char16_t* units) {
    // Most texts are a few characters: copied in two steps of eight, without a call.
    static_assert(platform::kKnownUtf8Room >= 16);
    if (platform::simd::kBlockSteps && piece.size() <= 16 && readable >= 16) {
        using platform::simd::Block16;
        Store(units, Block16::Load(piece.data()));
        Store(units + 8, Block16::Load(piece.data() + 8));
        return piece.size();
    }
    std::copy(piece.begin(), piece.end(), units);
    return piece.size();
}
std::size_t DecodeInto(Text<unsigned char> piece, std::size_t readable, char16_t* units) {
    const std::optional<std::size_t> count = platform::DecodeKnownUtf8Lines(
        {reinterpret_cast<const char*>(piece.data()), piece.size()}, readable, units);
    if (!count) {
        throw UnknownCode{};
    }
    return *count;
}

// A piece of UTF-8 that the walk passes over unread holds only codes the decoders know, as if
// it had been decoded with the rest.
void Vouch(std::u16string_view) {}
void Vouch(Text<unsigned char> piece) {
    const std::string_view bytes(reinterpret_cast<const char*>(piece.data()), piece.size());
    if (platform::KnownUtf8Length(bytes) != bytes.size()) {
        throw UnknownCode{};
    }
}

// The standard comparison of char16_t goes a unit at a time.
bool SameText(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

bool SameText(Text<unsigned char> a, Text<unsigned char> b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

template <typename Char>
std::u16string Units(Text<Char> piece) {
    std::u16string out;
    AppendUnits(out, piece);
    return out;
}

// The text read as UnescapeXmlText reads it, and with `collapse` as it reads the result of
// CollapseBlanks on a trimmed piece, in one pass: a reference name holds no blank, and the
// first blank of every run stays. `keep` gets the runs that stay as they are, `put` each
// character a reference stands for.
template <typename Char, typename Keep, typename Put>
void WalkText(Text<Char> text, bool collapse, Keep&& keep, Put&& put) {
    const std::size_t n = text.size();
    std::size_t kept = 0;  // start of the run not yet given to `keep`
    std::size_t i = collapse ? FindFirstOf<u'&', u' ', u'\t'>(text, 0) : FindFirstOf<u'&'>(text, 0);
    while (i < n) {
        const char16_t c = text[i];
        if (c != u'&') {
            // A blank: the second and further of a run go.
            if (i > 0 && IsBlank(text[i - 1])) {
                keep(text.substr(kept, i - kept));
                kept = i + 1;
            }
            ++i;
        } else if (const Reference* reference = ReferenceAt(text, i)) {
            keep(text.substr(kept, i - kept));
            put(reference->character);
            i += 1 + reference->name.size();
            if (text[i] == u';') {
                ++i;
            }
            kept = i;
        } else {
            ++i;
        }
        i = collapse ? FindFirstOf<u'&', u' ', u'\t'>(text, i) : FindFirstOf<u'&'>(text, i);
    }
    keep(text.substr(kept));
}

// A trimmed piece of element text, blanks collapsed and references decoded, appended to the
// text.
template <typename Char>
void AppendTrimmedPiece(std::u16string& text, Text<Char> piece, bool stays_as_it_is) {
    if (stays_as_it_is) {
        if constexpr (sizeof(Char) == 2) {
            text.append(piece);
        } else {
            AppendUnits(text, piece);
        }
        return;
    }
    if constexpr (sizeof(Char) == 2) {
        WalkText(
            piece, true, [&text](Text<Char> run) { text.append(run); },
            [&text](char16_t c) { text += c; });
    } else {
        // Its size in units is known only once decoded.
        std::u16string units;
        WalkText(
            piece, true, [&units](Text<Char> run) { AppendUnits(units, run); },
            [&units](char16_t c) { units += c; });
        AppendUnits(text, units);
    }
}

// The tree as Parse reads it. Children of open elements wait on one stack and go into their
// parent's Children when it closes (or the parse ends), so that each array is made once at its
// final size; an open element's text gathers beside it and becomes its string then. The nodes
// and strings come from the arena of node blocks; names and attribute texts are interned.
template <typename Char>
class TreeBuilder {
  public:
    // `expected` nodes at most will be added; 0 when that is not known. The text stays at
    // `fixed_text` while it is read, or, empty, moves (pieces of a file): then the names the
    // builder looks back at are copied.
    TreeBuilder(TDwXmlNode& root, std::size_t expected, Text<Char> fixed_text)
        : fixed_text_(fixed_text.data()),
          fixed_end_(fixed_text.data() + fixed_text.size()),
          strings_(fixed_text.data()) {
        blocks_.ExpectNodes(expected);
        open_.push_back({&root, 0, 0, 0, false, nullptr});
        texts_.resize(1);
        texts_[0] = root.Text.view();
    }

    void ExpectNodes(std::size_t expected) { blocks_.ExpectNodes(expected); }
    TDwXmlNode& Current() const { return *open_.back().node; }
    bool AtRoot() const { return depth_ == 0; }
    // The elements open, the root not counted; the outermost of them, and where its start tag
    // begins in a text that stays (one is open).
    std::size_t OpenCount() const { return depth_; }
    const TDwXmlNode& Outermost() const { return *open_[1].node; }
    std::size_t OutermostStart() const { return open_[1].name_at - 1; }

    // A piece of the current node's text as the text writes it, from its first character above
    // U+0020 on; `readable` characters from its start may be read.
    LITHONOTE_ALWAYS_INLINE void AddText(Text<Char> piece, std::size_t readable) {
        while (piece.back() <= u' ') {
            piece.remove_suffix(1);
        }
        Open& open = open_.back();
        std::u16string& text = texts_[depth_];
        const bool stays = StaysAsItIs(piece, readable);
        // Most nodes' text is one piece as it stands: decoded when the node closes, straight
        // into its string. The root's text goes on from what it was.
        if (stays && fixed_text_ != nullptr && !AtRoot() && text.empty() && open.piece.empty()) {
            open.piece = piece;
            return;
        }
        if (!open.piece.empty()) {
            AppendTrimmedPiece(text, open.piece, true);
            open.piece = {};
        }
        AppendTrimmedPiece(text, piece, stays);
    }

    // Whether an end tag of that name closes the current node.
    bool Closes(Text<Char> name) const {
        const Open& open = open_.back();
        if (!AtRoot() && SameText(name, NameOf(open))) {
            return true;
        }
        // Different bytes may still decode alike (a line end in the name); the root's name is
        // not in the text at all.
        return (AtRoot() || sizeof(Char) == 1) && Units(name) == open.node->Name;
    }

    LITHONOTE_ALWAYS_INLINE TDwXmlNode& Add(const TagParts<Char>& parts, std::int32_t type) {
        built_.push_back(blocks_.MakeNode(&Current()));
        last_block_ = blocks_.CurrentBlock();
        TDwXmlNode& node = *built_.back();
        node.NodeType = type;
        SetName(node.Name, parts.name, true);
        SetName(node.Attribute.Text, parts.attribute, false);
        return node;
    }
    // The node added last, named `name` in the text, becomes the current node. A plain name
    // holds no quote: its end tag, when written alike, can be known without reading it through.
    LITHONOTE_ALWAYS_INLINE void OpenLast(Text<Char> name, bool plain) {
        // What may run out of memory first, so that the stack and the depth change together.
        if (texts_.size() <= depth_ + 1) {
            texts_.emplace_back();
        }
        if (fixed_text_ != nullptr) {
            open_.push_back({built_.back().get(), built_.size(),
                             static_cast<std::size_t>(name.data() - fixed_text_), name.size(),
                             plain, last_block_});
        } else {
            const std::size_t name_at = open_names_.size();
            open_names_.append(name);
            open_.push_back(
                {built_.back().get(), built_.size(), name_at, name.size(), plain, last_block_});
        }
        ++depth_;
    }
    // Where the text goes on after the tag at `at` when it is "</", the current node's plain
    // name as its start tag wrote it and ">"; 0 for any other tag, read in full instead.
    LITHONOTE_ALWAYS_INLINE std::size_t EndOfOwnEndTag(Text<Char> text, std::size_t at) const {
        if (at + 1 >= text.size() || text[at + 1] != u'/') {
            return 0;
        }
        const Open& open = open_.back();
        const std::size_t close = at + 2 + open.name_size;
        if (AtRoot() || !open.plain || close >= text.size() || text[close] != u'>' ||
            !xml_detail::SameBytes(text.data() + at + 2, NameOf(open).data(),
                                   open.name_size * sizeof(Char))) {
            return 0;
        }
        return close + 1;
    }
    void Close() {
        const Open& open = open_.back();
        std::u16string& text = texts_[depth_];
        if (!open.piece.empty()) {
            blocks_.MakeTextBy(
                open.node->Text, open.block,
                std::max(open.piece.size() * (sizeof(Char) == 1 ? 2 : 1), platform::kKnownUtf8Room),
                [piece = open.piece,
                 readable = static_cast<std::size_t>(fixed_end_ - open.piece.data())](
                    char16_t* units) { return DecodeInto(piece, readable, units); });
        } else if (open.node->Text.size() != text.size() || open.node->Text != text) {
            open.node->Text = blocks_.MakeString(text);
        }
        text.clear();
        // Most nodes have no children.
        if (open.first_child != built_.size()) {
            GiveChildren(open);
        }
        if (fixed_text_ == nullptr) {
            open_names_.resize(open.name_at);
        }
        open_.pop_back();
        --depth_;  // past the root when it closes, after which nothing is read
    }
    // Every node still open keeps the children and the text read for it, the root included.
    void Finish() {
        while (!open_.empty()) {
            Close();
        }
    }

  private:
    using Entry = xml_detail::InternedNames::Entry;

    struct Open {
        TDwXmlNode* node;
        std::size_t first_child;  // its first child's position in built_
        // Its name as the text writes it: where it starts in the fixed text, or, when the text
        // moves, in open_names_.
        std::size_t name_at;
        std::size_t name_size;
        bool plain;
        const xml_detail::NodeBlock* block;  // where the node was made
        Text<Char> piece{};  // its text when that is one piece as it stands, not yet decoded
    };
    // The children read for an open node go into its array. Not inlined into Close, which most
    // nodes leave without it, so that Close keeps its registers.
    LITHONOTE_NOINLINE void GiveChildren(const Open& open) {
        const auto first = built_.begin() + static_cast<std::ptrdiff_t>(open.first_child);
        auto& children = open.node->Children;
        children.reserve(children.size() + static_cast<std::size_t>(built_.end() - first));
        children.insert(children.end(), std::make_move_iterator(first),
                        std::make_move_iterator(built_.end()));
        built_.erase(first, built_.end());
    }
    Text<Char> NameOf(const Open& open) const {
        return {(fixed_text_ != nullptr ? fixed_text_ : open_names_.data()) + open.name_at,
                open.name_size};
    }
    // The piece decoded, as the node keeps it.
    std::u16string_view Decoded(Text<Char> piece) {
        if constexpr (sizeof(Char) == 2) {
            return piece;
        } else {
            units_.clear();
            AppendUnits(units_, piece);
            return units_;
        }
    }
    // A name or an attribute text into an empty field of a new node: for a name, the
    // characters the process interned for its spelling; else those this parse interned for it,
    // held through the node's block; or, when the spelling is not shared, a string of its own in
    // the blocks.
    LITHONOTE_ALWAYS_INLINE void SetName(TDwXmlString& field, Text<Char> piece, bool element_name) {
        if (piece.empty()) {
            return;
        }
        const std::basic_string_view<unsigned char> bytes(
            reinterpret_cast<const unsigned char*>(piece.data()), piece.size() * sizeof(Char));
        // Records repeat their names in one order: the name that followed the last one before
        // is taken without hashing when it is spelt alike.
        const Entry* guess = element_name && last_name_ != nullptr ? last_name_->Next() : nullptr;
        if (guess != nullptr && guess->Spells(bytes, sizeof(Char))) {
            last_name_ = guess;
            xml_detail::NodeBlockFiller::PutUncounted(field, guess->Units());
            return;
        }
        const std::uint32_t hash = xml_detail::PieceStrings<Char>::Hash(piece);
        const Entry* entry =
            element_name ? interned_.FindEntry(bytes, hash, sizeof(Char)) : nullptr;
        const char16_t* units = entry != nullptr ? entry->Units() : nullptr;
        if (units == nullptr) {
            units = strings_.Get(piece, hash, [&](Text<Char> new_piece) {
                const std::u16string_view decoded = Decoded(new_piece);
                entry =
                    element_name ? interned_.AddEntry(bytes, hash, sizeof(Char), decoded) : nullptr;
                return entry != nullptr ? entry->Units() : blocks_.MakeName(decoded);
            });
        }
        if (entry != nullptr) {
            if (last_name_ != nullptr) {
                last_name_->Follow(entry);
            }
            last_name_ = entry;
        }
        if (units != nullptr) {
            xml_detail::NodeBlockFiller::PutUncounted(field, units);
        } else {
            field = blocks_.MakeString(Decoded(piece));
        }
    }

    const Char* fixed_text_;
    const Char* fixed_end_;
    xml_detail::InternedNames& interned_ = xml_detail::ProcessInternedNames();
    const Entry* last_name_ = nullptr;  // the interned entry of the element name read last
    xml_detail::NodeBlockFiller blocks_;
    std::vector<Open> open_;
    std::basic_string<Char> open_names_;  // the names of the open elements, when the text moves
    std::vector<std::u16string> texts_;   // by depth; kept to be filled again
    // The current node's depth, 0 at the root: open_'s size less one, kept as a count because
    // the size is a division by the size of its entries.
    std::size_t depth_ = 0;
    std::vector<std::shared_ptr<TDwXmlNode>> built_;
    const xml_detail::NodeBlock* last_block_ = nullptr;  // where the node added last was made
    xml_detail::PieceStrings<Char> strings_;
    std::u16string units_;
};

template <typename Char>
LITHONOTE_ALWAYS_INLINE void HandleTag(Text<Char> text, const TagSpan& span,
                                       TreeBuilder<Char>& tree) {
    const Text<Char> tag = Slice(text, span.start, span.end + 1);
    const std::size_t first_blank =
        span.first_blank == kNone ? kNone : span.first_blank - span.start;
    const char16_t kind = tag[1];
    if (kind == u'/') {
        const Text<Char> name = SplitTagParts(tag, first_blank).name;
        if (first_blank != kNone) {
            Vouch(tag.substr(first_blank));  // what follows the name is not kept
        }
        if (!tree.Closes(name)) {
            throw ParseError{kEndTagMismatchMessage + Units(name) + u")",
                             TParseStopKind::EndTagMismatch, span.start, Units(name)};
        }
        if (tree.AtRoot()) {
            throw ParseError{kBrokenNestingMessage, TParseStopKind::BrokenNesting, span.start,
                             Units(name)};
        }
        tree.Close();
        return;
    }
    if (kind == u'!' && tag.size() >= 5 && tag[2] == u'-' && tag[3] == u'-') {
        Vouch(tag);  // comments are not kept
        return;
    }
    TagParts<Char> parts = SplitTagParts(tag, first_blank);
    if (kind == u'?') {
        DropClosingMark(parts, u'?');
        tree.Add(parts, kXmlProcessingInstruction);
    } else if (kind == u'!') {
        tree.Add(parts, kXmlDeclaration);
    } else if (tag[tag.size() - 2] == u'/') {
        DropClosingMark(parts, u'/');
        tree.Add(parts, kXmlElement);
    } else {
        tree.Add(parts, kXmlElement);
        tree.OpenLast(parts.name, !span.quote_in_name);
    }
}

// The line and column of the character at `at`, counted only where a parse stopped: a look
// from the start that the walk itself need not make.
template <typename Char>
TParsePlace PlaceOf(Text<Char> text, std::size_t at) {
    TParsePlace place{1, 1};
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        const Char c = text[i];
        if (c == u'\n' || (c == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))) {
            ++place.line;
            place.column = 1;
            continue;
        }
        // A character's first unit: not a UTF-8 follower, not the second half of a pair.
        const bool follows = sizeof(Char) == 1 ? (c & 0xC0) == 0x80 : (c & 0xFC00) == 0xDC00;
        if (c != u'\r' && !follows) {
            ++place.column;
        }
    }
    return place;
}

// The elements open in the tree, into the stop; their places only in a text that stays.
template <typename Char>
LITHONOTE_COLD void NoteOpenElements(TParseStop& stop, const TreeBuilder<Char>& tree,
                                     Text<Char> text, bool moves) {
    stop.open_count = tree.OpenCount();
    if (stop.open_count == 0) {
        return;
    }
    stop.outermost = tree.Outermost().Name.str();
    if (!moves) {
        stop.outermost_place = PlaceOf(text, tree.OutermostStart());
    }
}

// Why and where the parse stopped, into the stop. Running out of memory here leaves the stop with
// its kind and what else could be noted.
template <typename Char>
LITHONOTE_COLD void NoteStop(TParseStop& stop, const ParseError& error, std::size_t dropped,
                             const TreeBuilder<Char>& tree, Text<Char> whole, bool moves) {
    try {
        stop.kind = error.kind;
        stop.end_tag = error.end_tag;
        if (!tree.AtRoot()) {
            stop.current = tree.Current().Name.str();
        }
        if (!moves) {
            stop.place = PlaceOf(whole, dropped + error.at);
        }
        NoteOpenElements(stop, tree, whole, moves);
    } catch (const std::exception&) {
        // out of memory
    }
}

// Every node still open goes into its parent, whatever ended the walk: the nodes read so far
// stay in the document. Out of memory, what could not be attached goes with the builder.
template <typename Char>
void KeepWhatWasRead(TreeBuilder<Char>& tree) {
    try {
        tree.Finish();
    } catch (const std::exception&) {
        // out of memory
    }
}

// The text a parse walks: all of it at once.
template <typename Char>
struct WholeText {
    static constexpr bool kMoves = false;
    Text<Char> text;
    Text<Char> View() const { return text; }
    // Drops what comes before `keep`, then says whether more text came: none ever does.
    bool More(std::size_t keep) {
        text.remove_prefix(keep);
        return false;
    }
};

// UTF-8 that comes in pieces: the bytes read so far and not yet done with, and the reader of
// the next piece, which appends it and says false at the end.
struct Utf8Pieces {
    static constexpr bool kMoves = true;
    std::string& bytes;
    const std::function<bool(std::string&)>& read;
    Text<unsigned char> View() const {
        return {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
    }
    bool More(std::size_t keep) {
        bytes.erase(0, keep);
        return read(bytes);
    }
};

// About how many nodes a text will make, for the node blocks: the count saves a small tree most
// of its last block; a large one loses no more than that block's rest, a small part of it, and
// skips the pass.
template <typename Char>
std::size_t ExpectedNodes(Text<Char> text) {
    constexpr std::size_t kCountedText = std::size_t{1} << 18;
    return text.size() <= kCountedText ? CountNodeTags(text) : 0;
}

// The walk of a parse: each piece of text and each tag of the source's text to the tree, asking
// the source for more where the text in view ends (`dropped` counts what went before the view).
// Throws ParseError where the text is broken. `pending` is where the text not yet given to a node
// starts; `first` where the look for the first character above U+0020 after it goes on, then
// that character: text is kept without the characters up to U+0020 at its ends, and most pieces
// are a line break and an indent, which keep nothing. `more` gives the text from `pending` on,
// and the next piece after it when there is one.
template <typename Char, typename Source>
LITHONOTE_ALWAYS_INLINE void WalkTags(Source& source, TreeBuilder<Char>& tree,
                                      std::size_t& dropped) {
    Text<Char> text = source.View();
    std::size_t i = 0;
    std::size_t pending = 0;
    std::size_t first = 0;
    const auto more = [&]() LITHONOTE_COLD {
        const bool came = source.More(pending);
        dropped += pending;
        i -= pending;
        first -= pending;
        pending = 0;
        text = source.View();
        if (came) {
            tree.ExpectNodes(ExpectedNodes(text));
        }
        return came;
    };
    for (;;) {
        first = FindFirstAboveBlank(text, first);
        // After a line break and an indent comes the next tag: no look for it beyond.
        i = first < text.size() && (text[first] == u'<' || text[first] == u'>')
                ? first
                : FindFirstOf<u'<', u'>'>(text, std::max(i, first));
        if (i == text.size()) {
            if (more()) {
                continue;
            }
            break;
        }
        if (text[i] == u'>') {
            throw ParseError{kUnexpectedCloseMessage, TParseStopKind::UnexpectedClose, i};
        }
        if (first < i) {
            tree.AddText(Slice(text, first, i), text.size() - first);
        }
        pending = i;
        first = i;
        // Most end tags close the current node as its start tag named it.
        if (const std::size_t after = tree.EndOfOwnEndTag(text, i); after != 0) {
            tree.Close();
            i = after;
            pending = i;
            first = i;
            continue;
        }
        std::optional<TagSpan> tag;
        while (!(tag = ReadTag(text, i))) {
            if (!more()) {
                throw ParseError{kTagNotClosedMessage, TParseStopKind::TagNotClosed, i};
            }
        }
        HandleTag(text, *tag, tree);
        i = tag->end + 1;
        pending = i;
        first = i;
    }
    Vouch(text.substr(pending));  // text after the last tag is not kept
}

// Parse of the source's text: the walk, then where it stopped and what was read kept.
template <typename Char, typename Source>
bool ParseText(TDwXmlDocument& document, Source& source, std::int32_t encoding, TParseStop* stop) {
    document.Root.ReleaseChildren();
    document.Encoding = encoding;
    if (stop != nullptr) {
        *stop = {};
    }
    // The text as it came, which a text that stays keeps under the part the walk is done with:
    // where a parse stopped is counted in it.
    const Text<Char> whole = source.View();
    std::size_t dropped = 0;
    TreeBuilder<Char> tree(document.Root, ExpectedNodes(whole),
                           Source::kMoves ? Text<Char>() : whole);
    try {
        WalkTags(source, tree, dropped);
        if (stop != nullptr && !tree.AtRoot()) {
            NoteOpenElements(*stop, tree, whole, Source::kMoves);
        }
        // Out of memory here is a parse that failed too, with what could be kept kept.
        tree.Finish();
    } catch (const ParseError& error) {
        if (stop != nullptr) {
            NoteStop(*stop, error, dropped, tree, whole, Source::kMoves);
        }
        KeepWhatWasRead(tree);
        AddError(error.message, {}, {});
        return false;
    } catch (const std::exception&) {
        if (stop != nullptr) {
            stop->kind = TParseStopKind::Failure;
        }
        KeepWhatWasRead(tree);
        return false;
    }
    return true;
}

// A parse of UTF-8 from its source, or nothing at a code the decoders do not know (the
// top-level nodes released and the root's text as it was).
template <typename Source>
std::optional<bool> ParseKnownUtf8(TDwXmlDocument& document, Source& source, std::int32_t encoding,
                                   TParseStop* stop) {
    // The walk appends to the root's text, which a parse keeps: given back as it was.
    const TDwXmlString root_text = document.Root.Text;
    try {
        return ParseText<unsigned char>(document, source, encoding, stop);
    } catch (const UnknownCode&) {
        document.Root.ReleaseChildren();
        document.Root.Text = root_text;
        return std::nullopt;
    }
}

}  // namespace
}  // namespace lithonote::xml_detail

namespace lithonote {

using xml_detail::FirstBlank;
using xml_detail::IsBlank;
using xml_detail::ParseKnownUtf8;
using xml_detail::ParseText;
using xml_detail::SplitTagParts;
using xml_detail::TagParts;
using xml_detail::Utf8Pieces;
using xml_detail::WalkText;
using xml_detail::WholeText;

TSplitTag SplitTag(std::u16string_view tag) {
    const TagParts parts = SplitTagParts(tag, FirstBlank(tag));
    return {std::u16string(parts.name), std::u16string(parts.attribute)};
}

std::u16string CollapseBlanks(std::u16string_view piece) {
    piece = TrimControls(piece);
    std::u16string out;
    out.reserve(piece.size());
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (IsBlank(piece[i]) && i > 0 && IsBlank(piece[i - 1])) {
            continue;
        }
        out += piece[i];
    }
    return out;
}

std::u16string UnescapeXmlText(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    WalkText(
        text, false, [&out](std::u16string_view run) { out.append(run); },
        [&out](char16_t c) { out += c; });
    return out;
}

bool Parse(TDwXmlDocument& document, std::u16string_view text, std::int32_t encoding,
           TParseStop* stop) {
    WholeText<char16_t> source{text};
    return ParseText<char16_t>(document, source, encoding, stop);
}

std::optional<bool> ParseUtf8(TDwXmlDocument& document, std::string_view bytes,
                              std::int32_t encoding, TParseStop* stop) {
    WholeText<unsigned char> source{
        {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}};
    return ParseKnownUtf8(document, source, encoding, stop);
}

std::optional<bool> ParseUtf8Pieces(TDwXmlDocument& document, std::string& bytes,
                                    const std::function<bool(std::string&)>& read,
                                    std::int32_t encoding, TParseStop* stop) {
    Utf8Pieces source{bytes, read};
    return ParseKnownUtf8(document, source, encoding, stop);
}

}  // namespace lithonote
