// The byte scans of the reader: where the next tag, text or character that matters is, how many
// tags a text holds, and a tag cut into its parts. They read UTF-16 text or UTF-8 bytes alike.
#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/inlining.h"
#include "platform/simd_block.h"
#include "util/xml/xml_references.h"

namespace lithonote::xml_detail {
// Internal linkage, as parts of the one reader that includes this header: the compiler then
// inlines the steps the walk calls once (with external linkage a read took 1.5 % more
// instructions).
namespace {

inline constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// The reader walks UTF-16 text, or UTF-8 bytes that it decodes piece by piece: everything it
// looks for is ASCII, which no UTF-8 sequence holds.
template <typename Char>
using Text = std::basic_string_view<Char>;

// The characters of `text` from `from` up to `to`, both within it: substr without its checks,
// for the pieces the walk cuts for every tag and text.
template <typename Char>
LITHONOTE_ALWAYS_INLINE Text<Char> Slice(Text<Char> text, std::size_t from, std::size_t to) {
    return {text.data() + from, to - from};
}

inline bool IsBlank(char32_t c) {
    return c == u' ' || c == u'\t';
}

// The block operations on the lanes of one character: bytes of UTF-8, units of UTF-16.
template <typename Char>
struct CharLanes {
    using Block16 = platform::simd::Block16;
    static Block16 Splat(char16_t c) {
        if constexpr (sizeof(Char) == 2) {
            return Block16::Splat16(c);
        } else {
            return Block16::Splat8(static_cast<std::uint8_t>(c));
        }
    }
    static Block16 Equal(Block16 a, Block16 b) {
        if constexpr (sizeof(Char) == 2) {
            return Equal16(a, b);
        } else {
            return Equal8(a, b);
        }
    }
    static Block16 Above(Block16 a, Block16 b) {
        if constexpr (sizeof(Char) == 2) {
            return Above16(a, b);
        } else {
            return Above8(a, b);
        }
    }
};

// The first character at or after `from` that is wanted, or the end of the text: sixteen bytes
// at a time (`found` makes a block's mask of wanted characters), then the rest one at a time as
// `wanted` says.
template <typename Char, typename Found, typename Wanted>
LITHONOTE_ALWAYS_INLINE std::size_t Scan(Text<Char> text, std::size_t from, Found&& found,
                                         Wanted&& wanted) {
    using platform::simd::Block16;
    std::size_t i = from;
    if constexpr (platform::simd::kBlockSteps) {
        constexpr std::size_t kStep = 16 / sizeof(Char);
        for (; i + kStep <= text.size(); i += kStep) {
            const unsigned mask = Mask(found(Block16::Load(text.data() + i)));
            if (mask != 0) {
                return i + static_cast<std::size_t>(std::countr_zero(mask)) / sizeof(Char);
            }
        }
    }
    while (i < text.size() && !wanted(text[i])) {
        ++i;
    }
    return i;
}

// The first of the characters at or after `from`, or the end of the text.
template <char16_t... Wanted, typename Char>
LITHONOTE_ALWAYS_INLINE std::size_t FindFirstOf(Text<Char> text, std::size_t from) {
    using Lanes = CharLanes<Char>;
    return Scan(
        text, from,
        [](platform::simd::Block16 chunk) {
            return (Lanes::Equal(chunk, Lanes::Splat(Wanted)) | ...);
        },
        [](Char c) { return ((c == Wanted) || ...); });
}

// The first character at or after `from` above U+0020, or the end of the text: where the line
// break and indent before a tag or text end. A loop a character at a time would guess wrong
// where the run ends, which changes from line to line.
template <typename Char>
std::size_t FindFirstAboveBlank(Text<Char> text, std::size_t from) {
    using Lanes = CharLanes<Char>;
    return Scan(
        text, from,
        [](platform::simd::Block16 chunk) { return Lanes::Above(chunk, Lanes::Splat(u' ')); },
        [](Char c) { return c > u' '; });
}

// The tags that may make a node: every "<" not followed by "/" (comments among them, which make
// none). Sixteen characters at a time.
template <typename Char>
std::size_t CountNodeTags(Text<Char> text) {
    using platform::simd::Block16;
    using Lanes = CharLanes<Char>;
    const Char* const data = text.data();
    const std::size_t n = text.size();
    std::size_t count = 0;
    std::size_t i = 0;
    // The tags of sixteen characters as bytes of all bits set; each byte lane counts its own,
    // summed before it could overflow.
    const auto tags = [data](std::size_t at) {
        return AndNot(Lanes::Equal(Block16::Load(data + at), Lanes::Splat(u'<')),
                      Lanes::Equal(Block16::Load(data + at + 1), Lanes::Splat(u'/')));
    };
    const auto sixteen = [&tags](std::size_t at) {
        if constexpr (sizeof(Char) == 2) {
            return Narrow16(tags(at), tags(at + 8));
        } else {
            return tags(at);
        }
    };
    while (platform::simd::kBlockSteps && i + 17 <= n) {
        Block16 lanes = Block16::Zero();
        // Four steps a turn, each adding at most 1 to a lane: 63 turns stay below 256.
        for (int round = 0; round < 63 && i + 65 <= n; ++round, i += 64) {
            lanes = Sub8(lanes, Add8(Add8(sixteen(i), sixteen(i + 16)),
                                     Add8(sixteen(i + 32), sixteen(i + 48))));
        }
        for (; i + 17 <= n && i + 65 > n; i += 16) {
            lanes = Sub8(lanes, sixteen(i));
        }
        count += SumBytes(lanes);
    }
    for (; i < n; ++i) {
        count += data[i] == u'<' && (i + 1 == n || data[i + 1] != u'/') ? 1 : 0;
    }
    return count;
}

// One tag of the text: from its "<" to its ">", and its first blank or tab (where the name ends
// for SplitTag, quotes or not), kNone when it has none.
struct TagSpan {
    std::size_t start;
    std::size_t end;
    std::size_t first_blank;
    bool quote_in_name;  // a quote before the first blank: the name's end tag is read in full
};

// Cuts the tag starting at `start` (a "<"): it ends at the first ">" outside quotes; inside a
// comment a quoted "-->" still ends it. In UTF-8 the comment's length counts bytes: a comment
// of five characters or fewer after its "<" is ASCII throughout, so the outcome is the same.
// Nothing when the text ends first.
template <typename Char>
LITHONOTE_ALWAYS_INLINE std::optional<TagSpan> ReadTag(Text<Char> text, std::size_t start) {
    const std::size_t n = text.size();
    // Asked only where a quote is open at a ">": most tags have no quote.
    const auto comment = [text, start, n] {
        return start + 3 < n && text[start + 1] == u'!' && text[start + 2] == u'-' &&
               text[start + 3] == u'-';
    };
    std::size_t first_blank = kNone;
    bool quote_in_name = false;
    char16_t quote = 0;
    // From one character that matters to the next: blanks, quotes and ">".
    for (std::size_t j = FindFirstOf<u'>', u'"', u'\'', u' ', u'\t'>(text, start + 1); j < n;
         j = FindFirstOf<u'>', u'"', u'\'', u' ', u'\t'>(text, j + 1)) {
        const char16_t c = text[j];
        if (IsBlank(c)) {
            first_blank = std::min(first_blank, j);
        } else if (quote != 0) {
            if (c == quote) {
                quote = 0;
            } else if (c == u'>' && j - start > 5 && text[j - 1] == u'-' && text[j - 2] == u'-' &&
                       comment()) {
                return TagSpan{start, j, first_blank, quote_in_name};
            }
        } else if (c == u'>') {
            return TagSpan{start, j, first_blank, quote_in_name};
        } else {
            quote = c;
            quote_in_name = quote_in_name || first_blank == kNone;
        }
    }
    return std::nullopt;
}

template <typename Char>
struct TagParts {
    Text<Char> name;
    Text<Char> attribute;
};

// Characters up to U+0020 off both ends (as TrimControls, for either kind of text).
template <typename Char>
Text<Char> TrimLow(Text<Char> text) {
    while (!text.empty() && text.front() <= u' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() <= u' ') {
        text.remove_suffix(1);
    }
    return text;
}

// SplitTag without copies, given where the first blank is.
template <typename Char>
LITHONOTE_ALWAYS_INLINE TagParts<Char> SplitTagParts(Text<Char> tag, std::size_t first_blank) {
    std::size_t start = 1;
    if (tag.size() > 1 && (tag[1] == u'!' || tag[1] == u'/' || tag[1] == u'?')) {
        start = 2;  // never a blank there: the first blank is also the first from the name on
    }
    const std::size_t close = tag.empty() ? 0 : tag.size() - 1;
    if (start > close) {
        return {};
    }
    if (first_blank < close) {
        return {Slice(tag, start, first_blank), TrimLow(Slice(tag, first_blank, close))};
    }
    return {Slice(tag, start, close), {}};
}

inline std::size_t FirstBlank(std::u16string_view tag) {
    for (std::size_t p = 0; p < tag.size(); ++p) {
        if (IsBlank(tag[p])) {
            return p;
        }
    }
    return kNone;
}

// The closing "?" or "/" of a tag ends its attribute text, or its name when it has none.
template <typename Char>
void DropClosingMark(TagParts<Char>& parts, char16_t mark) {
    if (!parts.attribute.empty()) {
        parts.attribute.remove_suffix(1);
        parts.attribute = TrimLow(parts.attribute);
    } else if (!parts.name.empty() && parts.name.back() == mark) {
        parts.name.remove_suffix(1);
    }
}

// Whether a trimmed piece stays as it is: no reference, no run of blanks. `readable` characters
// from its start may be read: a short piece is looked at in one step of sixteen bytes, as a loop
// a character at a time would guess its end wrong.
template <typename Char>
LITHONOTE_ALWAYS_INLINE bool StaysAsItIs(Text<Char> piece, std::size_t readable) {
    using Lanes = CharLanes<Char>;
    constexpr std::size_t kStep = 16 / sizeof(Char);
    if (platform::simd::kBlockSteps && piece.size() <= kStep && readable >= kStep) {
        const auto chunk = platform::simd::Block16::Load(piece.data());
        const auto equal = [&chunk](char16_t c) { return Lanes::Equal(chunk, Lanes::Splat(c)); };
        const unsigned in_piece = (1U << (piece.size() * sizeof(Char))) - 1;
        const unsigned blanks = Mask(equal(u' ') | equal(u'\t')) & in_piece;
        if ((blanks & (blanks >> sizeof(Char))) != 0) {
            return false;
        }
        if ((Mask(equal(u'&')) & in_piece) == 0) {
            return true;
        }
    }
    for (std::size_t i = FindFirstOf<u'&', u' ', u'\t'>(piece, 0); i < piece.size();
         i = FindFirstOf<u'&', u' ', u'\t'>(piece, i + 1)) {
        // A blank is never last in a trimmed piece.
        if (piece[i] == u'&' ? ReferenceAt(piece, i) != nullptr : IsBlank(piece[i + 1])) {
            return false;
        }
    }
    return true;
}

}  // namespace
}  // namespace lithonote::xml_detail
