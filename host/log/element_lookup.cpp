/*
 * Reads values out of a parsed XML tree of boring log data: lookups by element name among direct
 * children or a whole subtree, texts trimmed of ASCII and full-width blanks, and numbers whose
 * runs of nines stand for a blank field. Depths, levels and whole numbers share one parser and
 * differ in how many nines count as blank. IntervalsByBottom and IntervalsOf build on
 * ChildrenNamed, PartOf and DepthOf to turn repeated elements into sorted depth intervals. Every
 * lookup takes const nodes, and a missing node gives null, an empty list or an empty text rather
 * than failing.
 */
#include "host/log/element_lookup.h"

#include <algorithm>
#include <utility>

#include "common/depth.h"

namespace lithonote::host::reading {
namespace {

// True for an empty view, so a number with no decimals passes the nines test on its fraction.
bool AllNines(std::u16string_view digits) {
    return std::all_of(digits.begin(), digits.end(), [](char16_t c) { return c == u'9'; });
}

// The whole part and the decimals of a number's text, its sign dropped.
std::pair<std::u16string_view, std::u16string_view> PartsOf(std::u16string_view text) {
    // +12.5 gives 12 and 5, 999 gives 999 and an empty fraction, and an empty text gives two empty
    // parts.
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        text.remove_prefix(1);
    }
    const std::size_t dot = text.find(u'.');
    if (dot == std::u16string_view::npos) {
        return {text, {}};
    }
    return {text.substr(0, dot), text.substr(dot + 1)};
}

// The nines a depth field is left blank with; see DepthOf.
bool IsNinesDepth(std::u16string_view text) {
    // 999 and 9999.00 are blanks here; 99 alone and 99.00 are not, since two whole nines count
    // only with nines after the point.
    if (IsNines(text, 3)) {
        return true;
    }
    const auto [whole, fraction] = PartsOf(text);
    return whole == u"99" && !fraction.empty() && AllNines(fraction);
}

}  // namespace

const TDwXmlNode* ChildOf(const TDwXmlNode* node, std::u16string_view name) {
    if (node == nullptr) {
        return nullptr;
    }
    // Only direct children that are elements are searched, and the first of several with the same
    // name wins.
    for (const auto& child : node->Children) {
        if (child->NodeType == kXmlElement && child->Name == name) {
            return child.get();
        }
    }
    return nullptr;
}

void ForEachDescendant(const TDwXmlNode& node,
                       const std::function<bool(const TDwXmlNode&)>& visit) {
    // Each open element with the index of its next child.
    std::vector<std::pair<const TDwXmlNode*, std::size_t>> open{{&node, 0}};
    while (!open.empty()) {
        auto& [parent, next] = open.back();
        // Every child of this element has been seen, so the walk goes back up to its parent.
        if (next == parent->Children.size()) {
            open.pop_back();
            continue;
        }
        // next is advanced here, before the push below can move the vector's storage and leave the
        // binding dangling.
        const TDwXmlNode* child = parent->Children[next++].get();
        // Text and other non-element nodes are skipped, and nothing under them is walked.
        if (child->NodeType != kXmlElement) {
            continue;
        }
        // Each element is visited before its own children and after its earlier siblings'
        // subtrees, which gives document order; the starting node itself is never visited.
        if (!visit(*child)) {
            return;
        }
        // Pushed after the visit, so its children are walked next, before its following siblings.
        open.emplace_back(child, 0);
    }
}

const TDwXmlNode* DescendantOf(const TDwXmlNode* node, std::u16string_view name) {
    const TDwXmlNode* found = nullptr;
    if (node != nullptr) {
        ForEachDescendant(*node, [&](const TDwXmlNode& element) {
            // A miss resets found and goes on, while the first hit returns false and stops the
            // walk with found set, so a walk that ends without a hit leaves null.
            found = element.Name == name ? &element : nullptr;
            return found == nullptr;
        });
    }
    return found;
}

std::vector<const TDwXmlNode*> ChildrenNamed(const TDwXmlNode* node, std::u16string_view name) {
    std::vector<const TDwXmlNode*> found;
    if (node != nullptr) {
        for (const auto& child : node->Children) {
            if (child->NodeType == kXmlElement && child->Name == name) {
                found.push_back(child.get());
            }
        }
    }
    return found;
}

std::u16string_view TrimmedView(std::u16string_view text) {
    // U+3000 is the full-width ideographic space of Japanese text.
    const auto blank = [](char16_t c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u3000';
    };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    // A view into the caller's text, valid only as long as that text is.
    return text;
}

std::u16string Trimmed(std::u16string_view text) {
    return std::u16string(TrimmedView(text));
}

std::u16string TextOf(const TDwXmlNode* node) {
    // A missing node and an empty element both give an empty text.
    return node == nullptr ? std::u16string() : Trimmed(node->Text);
}

std::u16string PartOf(const TDwXmlNode& node, std::u16string_view rest) {
    return TextOf(ChildOf(&node, node.Name.str() + std::u16string(rest)));
}

std::u16string FirstText(const TDwXmlNode& node, std::initializer_list<std::u16string_view> names) {
    // A child that exists but is blank does not stop the search, so the next name is tried.
    for (const auto name : names) {
        auto text = TextOf(ChildOf(&node, name));
        if (!text.empty()) {
            return text;
        }
    }
    return {};
}

bool IsNines(std::u16string_view text, std::size_t least_whole_digits) {
    const auto [whole, fraction] = PartsOf(text);
    // An empty fraction counts as zeros too, so 9999 passes just as 9999.00 does.
    const bool zeros = fraction.find_first_not_of(u'0') == std::u16string_view::npos;
    // For example, 99.5 fails on its fraction, and 999 passes with least_whole_digits 3 but not
    // with 4.
    return whole.size() >= least_whole_digits && AllNines(whole) && (AllNines(fraction) || zeros);
}

std::optional<ScaledDepth> DepthOf(const std::u16string& text) {
    // Blank nines are refused before parsing, so that they never become a depth such as 999 m.
    if (text.empty() || IsNinesDepth(text)) {
        return std::nullopt;
    }
    const auto scaled = ParseDepthText(text, kDepthDigits);
    // A text the parser rejects, or a value it marks as undefined, also gives none.
    if (!scaled || IsUndefinedValue(*scaled)) {
        return std::nullopt;
    }
    return *scaled;
}

std::optional<ScaledDepth> LevelOf(const std::u16string& text) {
    // Two whole nines are enough here, so 99 is a blank level although it is a valid depth; an
    // empty text fails this test and is caught on the next line.
    if (IsNines(text, 2)) {
        return std::nullopt;
    }
    const auto scaled = text.empty() ? std::nullopt : ParseDepthText(text, kDepthDigits);
    if (!scaled || IsUndefinedValue(*scaled)) {
        return std::nullopt;
    }
    return *scaled;
}

std::optional<std::int32_t> CountOf(const std::u16string& text) {
    // Six digits at most keep the value within 999999, well inside int32; no sign, point or blank
    // is accepted, so 0420 gives 420 and 42.0 gives none.
    if (text.empty() || text.size() > 6) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c - u'0');
    }
    return value;
}

std::optional<std::int32_t> WholeOf(const std::u16string& text, std::size_t nines_digits) {
    if (text.empty() || IsNines(text, nines_digits)) {
        return std::nullopt;
    }
    const auto value = ParseDepthText(text, 0);
    if (!value || IsUndefinedValue(*value)) {
        return std::nullopt;
    }
    return *value;
}

std::vector<IntervalValue> IntervalsByBottom(
    const TDwXmlNode& core, std::u16string_view name,
    const std::function<std::u16string(const TDwXmlNode&)>& text_of) {
    // Children without a readable bottom are dropped here and close no stretch.
    std::vector<std::pair<ScaledDepth, std::u16string>> closed;
    for (const TDwXmlNode* node : ChildrenNamed(&core, name)) {
        if (const auto bottom = DepthOf(PartOf(*node, u"_下端深度"))) {
            closed.emplace_back(*bottom, text_of(*node));
        }
    }
    // A stable sort keeps the file order of equal bottoms, and the later of two such entries then
    // gets a zero-height interval.
    std::stable_sort(closed.begin(), closed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<IntervalValue> intervals;
    ScaledDepth top = 0;
    // For example, bottoms 1.2 (A), 0.5 (B) and 3.0 (blank) sort to B, A, blank and give 0 to 0.5
    // for B and 0.5 to 1.2 for A; the blank still moves top to 3.0 for any entry after it.
    for (auto& [bottom, text] : closed) {
        if (!text.empty()) {
            intervals.push_back({top, bottom, std::move(text)});
        }
        top = bottom;
    }
    return intervals;
}

std::vector<IntervalValue> IntervalsOf(
    const TDwXmlNode& core, std::u16string_view name,
    const std::function<std::u16string(const TDwXmlNode&)>& text_of) {
    std::vector<IntervalValue> intervals;
    for (const TDwXmlNode* node : ChildrenNamed(&core, name)) {
        const auto top = DepthOf(PartOf(*node, u"_上端深度"));
        const auto bottom = DepthOf(PartOf(*node, u"_下端深度"));
        auto text = text_of(*node);
        // An entry lacking either depth, with its bottom above its top, or with a blank text is
        // dropped; a zero-height entry is kept.
        if (top && bottom && *bottom >= *top && !text.empty()) {
            intervals.push_back({*top, *bottom, std::move(text)});
        }
    }
    // Stable, so entries with the same top keep their file order; overlapping entries are left as
    // they are.
    std::stable_sort(intervals.begin(), intervals.end(),
                     [](const auto& a, const auto& b) { return a.top < b.top; });
    return intervals;
}

std::optional<std::u16string_view> NameOfCode(std::u16string_view code,
                                              std::initializer_list<CodeName> table) {
    // A linear search in which the first entry with the code wins.
    for (const auto& entry : table) {
        if (entry.code == code) {
            return entry.name;
        }
    }
    return std::nullopt;
}

}  // namespace lithonote::host::reading
