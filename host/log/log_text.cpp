// Texts of the log: their widths and how they wrap.
#include <algorithm>
#include <utility>

#include "common/depth.h"
#include "host/log/log_marks.h"
#include "platform/utf8.h"

namespace lithonote::host {
namespace {

constexpr std::int32_t kUnitsPerPoint100 = 3528;  // 1/100 mm a point, times 100

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c < 0xDC00;
}

// The length of the character at i: two for a surrogate pair.
std::size_t CharLength(std::u16string_view text, std::size_t i) {
    return i + 1 < text.size() && IsHighSurrogate(text[i]) ? 2 : 1;
}

bool In(std::u16string_view set, char16_t c) {
    return set.find(c) != std::u16string_view::npos;
}

// How a character joins its neighbours when a text wraps.
enum class Join {
    Word,     // letters and digits of a number or a Latin word, and what they hold together
    Prefix,   // a sign or symbol that belongs to the number after it (φ, ±)
    Suffix,   // a unit or closing mark that stays with what is before it
    Opening,  // an opening bracket, which stays with what is after it
    Space,    // a break, dropped at a line's start
    Break,    // ends the part it closes (a comma)
    Alone,    // a character of its own (kanji, kana, a wave dash)
};

Join JoinOf(char16_t c) {
    if (c == u' ' || c == u'\u3000') {
        return Join::Space;
    }
    if (c == u',' || c == u';' || c == u'，' || c == u'；') {
        return Join::Break;
    }
    if (In(u"(（「『【［", c)) {
        return Join::Opening;
    }
    if (In(u"φΦϕ∅±", c)) {
        return Join::Prefix;
    }
    if (In(u")）」』】］。、．・ー々ゝゞぁぃぅぇぉっゃゅょァィゥェォッャュョ°℃％%‰²³㎜㎝㎡㎥µμ",
           c)) {
        return Join::Suffix;
    }
    // A no-break space holds a number to its unit ("25.00 m").
    const bool ascii = (c > u' ' && c < 0x7F) || c == u'\u00A0';
    const bool wide_alnum = (c >= u'０' && c <= u'９') || (c >= u'Ａ' && c <= u'Ｚ') ||
                            (c >= u'ａ' && c <= u'ｚ') || In(u"＝．－／：", c);
    return ascii || wide_alnum ? Join::Word : Join::Alone;
}

// The text cut into the parts a line may not break inside.
std::vector<std::u16string> Parts(std::u16string_view text) {
    std::vector<std::u16string> parts;
    Join last = Join::Space;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = CharLength(text, i);
        const std::u16string_view c = text.substr(i, length);
        const Join join = JoinOf(c[0]);
        const bool joins_word = join == Join::Word && (last == Join::Word || last == Join::Prefix);
        const bool joins =
            !parts.empty() && last != Join::Space && last != Join::Break &&
            (joins_word || join == Join::Suffix || join == Join::Break || last == Join::Opening);
        if (joins) {
            parts.back() += c;
        } else {
            parts.emplace_back(c);
        }
        // A unit after a number lets the number's letters go on ("12.5m²"); after a closing
        // mark a new part starts.
        last = join == Join::Suffix && (last == Join::Word) ? Join::Word : join;
        i += length;
    }
    return parts;
}

// Lines of a part too wide for any line, cut between characters.
void CutWidePart(const std::u16string& part, std::int32_t width, std::int32_t points,
                 const TextMetrics& metrics, std::vector<std::u16string>& lines,
                 std::u16string& line, std::int32_t& used) {
    for (std::size_t i = 0; i < part.size();) {
        const std::size_t length = CharLength(part, i);
        const std::u16string c = part.substr(i, length);
        const std::int32_t w = metrics.Width(c, points);
        if (!line.empty() && used + w > width) {
            lines.push_back(std::move(line));
            line.clear();
            used = 0;
        }
        line += c;
        used += w;
        i += length;
    }
}

void WrapParagraph(std::u16string_view paragraph, std::int32_t width, std::int32_t points,
                   const TextMetrics& metrics, std::vector<std::u16string>& lines) {
    std::u16string line;
    std::int32_t used = 0;
    for (auto& part : Parts(paragraph)) {
        const bool space = JoinOf(part[0]) == Join::Space;
        if (line.empty() && space) {
            continue;
        }
        const std::int32_t w = metrics.Width(part, points);
        if (!line.empty() && used + w > width) {
            lines.push_back(std::move(line));
            line.clear();
            used = 0;
            if (space) {
                continue;
            }
        }
        if (w > width) {
            CutWidePart(part, width, points, metrics, lines, line, used);
            continue;
        }
        line += part;
        used += w;
    }
    lines.push_back(std::move(line));
}

}  // namespace

std::int32_t LineHeight(std::int32_t points) {
    return points * kUnitsPerPoint100 / 100 * 6 / 5;
}

std::u16string Decimal(std::int64_t value) {
    return platform::FromUtf8(std::to_string(value));
}

std::u16string DepthText(ScaledDepth depth) {
    return TDepth(static_cast<std::int32_t>(depth)).GetText();
}

std::int32_t TextMetrics::Width(std::u16string_view text, std::int32_t points) const {
    std::int32_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = CharLength(text, i);
        std::uint64_t key = static_cast<std::uint64_t>(points) << 32 | text[i];
        if (length == 2) {
            key |= static_cast<std::uint64_t>(text[i + 1]) << 16;
        }
        auto found = widths_.find(key);
        if (found == widths_.end()) {
            found = widths_.emplace(key, measure_(std::u16string(text.substr(i, length)), points))
                        .first;
        }
        width += found->second;
        i += length;
    }
    return width;
}

std::vector<std::u16string> WrapText(std::u16string_view text, std::int32_t width,
                                     std::int32_t points, const TextMetrics& metrics) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(u'\n', start), text.size());
        WrapParagraph(text.substr(start, end - start), width, points, metrics, lines);
        start = end + 1;
    }
    return lines;
}

std::vector<std::u16string> WrapList(std::u16string_view list, std::int32_t width,
                                     std::int32_t points, const TextMetrics& metrics) {
    constexpr std::u16string_view kSeparators = u",，、/／・";
    // An item's text without the separator after it, which may hang past the line's width.
    const auto body = [&](std::u16string_view item) {
        const bool separated =
            !item.empty() && kSeparators.find(item.back()) != std::u16string_view::npos;
        return item.substr(0, item.size() - (separated ? 1 : 0));
    };
    std::vector<std::u16string> packed;
    bool paragraph = true;  // at a paragraph's start: '\n' in the text breaks the line
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = std::min(
            list.find_first_of(std::u16string(kSeparators) + u"\n", start), list.size() - 1);
        const bool breaks = list[end] == u'\n';
        const std::u16string item(list.substr(start, end + (breaks ? 0 : 1) - start));
        start = end + 1;
        if (!paragraph &&
            metrics.Width(packed.back() + std::u16string(body(item)), points) <= width) {
            packed.back() += item;
        } else {
            packed.push_back(item);
        }
        paragraph = breaks;
    }
    if (paragraph && !list.empty()) {
        packed.emplace_back();  // the text ends with a line break
    }
    std::vector<std::u16string> lines;
    std::u16string carried;  // a slash that could not hang starts the next line
    for (std::size_t i = 0; i < packed.size(); ++i) {
        const std::u16string line = std::exchange(carried, u"") + packed[i];
        // The separator stays at the line's end, but for a comma: the line's end stands for it.
        // It hangs past the width by no more than a text's inset.
        const std::u16string_view separator = std::u16string_view(line).substr(body(line).size());
        auto wrapped = WrapText(body(line), width, points, metrics);
        if (separator != u"," && separator != u"，") {
            const bool hangs =
                metrics.Width(wrapped.back() + std::u16string(separator), points) <= width + kInset;
            const bool slash = separator == u"/" || separator == u"／";
            if (hangs) {
                wrapped.back() += separator;
            } else if (slash && i + 1 < packed.size()) {
                carried = separator;
            } else {
                wrapped = WrapText(line, width, points, metrics);
            }
        }
        for (auto& part : wrapped) {
            lines.push_back(std::move(part));
        }
    }
    return lines;
}

}  // namespace lithonote::host
