/*
 * Turns a boring element into the BoringLogData the log form draws, and holds the small rules the
 * log needs: reading partial dates, finding the deepest depth, reading the format version, and
 * scaling N values. ReadBoringLogData reads the title and header first, then stops if there is no
 * コア情報 child. Otherwise it hands the core element to each reader in turn, and those readers append
 * to and sort the shared data object. The version from DtdVersion is checked only to tell
 * ReadTests whether step penetrations are in millimetres (4.00) or centimetres.
 */
#include "host/log/boring_log_data.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/log/element_lookup.h"
#include "platform/utf8.h"

namespace lithonote::host {
namespace {

using reading::ChildOf;
using reading::DepthOf;
using reading::DescendantOf;
using reading::FirstText;
using reading::TextOf;

// The penetration an N value refers to; shorter tests are scaled up to it.
constexpr std::int32_t kStandardPenetration = 30;  // cm
// The cap on a plotted N.
constexpr std::int32_t kMostN = 50;

// Element names are the parent's own name plus a suffix, e.g. 岩石土区分 with _下端深度 gives 岩石土区分_下端深度.
std::u16string Name(std::u16string_view prefix, std::u16string_view rest) {
    return std::u16string(prefix) + std::u16string(rest);
}

// The soil and rock layers: 岩石土区分 (3.00), 工学的地質区分名現場土質名 (4.00) and
// 土質岩種区分 (2.10), each closed by its bottom depth.
std::optional<SoilLayer> LayerOf(const TDwXmlNode& node) {
    // Every child name is built from the element's own name, so one reader serves the layer
    // elements of all three versions.
    const std::u16string_view p = node.Name;
    const auto bottom = DepthOf(TextOf(ChildOf(&node, Name(p, u"_下端深度"))));
    // A layer without a readable bottom depth is dropped.
    if (!bottom) {
        return std::nullopt;
    }
    // Name and symbol each have three candidate child names; the middle one repeats the element's
    // name, e.g. 工学的地質区分名現場土質名_工学的地質区分名現場土質名. The group starts as Other and is replaced below.
    SoilLayer layer{*bottom,
                    FirstText(node, {Name(p, u"_岩石土名"), Name(p, u"_") + node.Name,
                                     Name(p, u"_土質岩種区分1")}),
                    FirstText(node, {Name(p, u"_岩石土記号"), Name(p, u"_") + node.Name + u"記号",
                                     Name(p, u"_土質岩種記号1")}),
                    LogPattern::Other};
    layer.lithology_code = TextOf(DescendantOf(&node, Name(p, u"_岩相")));
    layer.rock_code = TextOf(DescendantOf(&node, Name(p, u"_岩石")));
    // With no _岩石 descendant, 2.10's _分類コード1 serves as the rock code.
    if (layer.rock_code.empty()) {
        layer.rock_code = TextOf(ChildOf(&node, Name(p, u"_分類コード1")));
    }
    layer.rock_group_code = TextOf(DescendantOf(&node, Name(p, u"_岩石群コード")));
    const auto second = TextOf(ChildOf(&node, Name(p, u"_土質岩種区分2")));
    const auto second_symbol = TextOf(ChildOf(&node, Name(p, u"_土質岩種記号2")));
    // 砂 with symbol S gives "砂 (S)"; if only one of the two is present, it stands alone, and if
    // both are missing the result is empty.
    layer.second_name = second.empty() || second_symbol.empty()
                            ? second + second_symbol
                            : second + u" (" + second_symbol + u")";
    const auto metamorphic_facies = TextOf(DescendantOf(&node, Name(p, u"_変成岩岩相")));
    const auto metamorphic_rock = TextOf(DescendantOf(&node, Name(p, u"_変成岩岩石")));
    // The pattern is chosen from the four codes and the layer's name.
    layer.group = LogPatternOf(
        {layer.lithology_code, layer.rock_code, metamorphic_facies, metamorphic_rock}, layer.name);
    return layer;
}

// The exchange files write a line break inside a note as the two characters \n.
std::u16string NoteText(std::u16string_view text) {
    std::u16string note;
    note.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash not followed by n, or at the end of the text, is kept as it is.
        if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'n') {
            note += u'\n';
            // Skips the n so it is not copied too; "a\nb" as four characters becomes a, a line
            // break and b.
            ++i;
        } else {
            note += text[i];
        }
    }
    return note;
}

// The layers by their bottoms and the observation notes by their tops.
void ReadLayersAndNotes(const TDwXmlNode& core, BoringLogData& data) {
    // Layers from all three element names are gathered before the single sort below.
    for (const auto name : {u"岩石土区分", u"工学的地質区分名現場土質名", u"土質岩種区分"}) {
        for (const TDwXmlNode* node : reading::ChildrenNamed(&core, name)) {
            if (auto layer = LayerOf(*node)) {
                data.layers.push_back(std::move(*layer));
            }
        }
    }
    for (const TDwXmlNode* node : reading::ChildrenNamed(&core, u"観察記事")) {
        const auto top = DepthOf(TextOf(ChildOf(node, u"観察記事_上端深度")));
        const auto bottom = DepthOf(TextOf(ChildOf(node, u"観察記事_下端深度")));
        auto text = NoteText(TextOf(ChildOf(node, u"観察記事_記事")));
        // A note needs both depths, a bottom not above its top, and some text.
        if (top && bottom && *bottom >= *top && !text.empty()) {
            data.notes.push_back({*top, *bottom, std::move(text)});
        }
    }
    // Stable sorts keep file order among layers with equal bottoms and notes with equal tops.
    std::stable_sort(data.layers.begin(), data.layers.end(),
                     [](const auto& a, const auto& b) { return a.bottom < b.bottom; });
    std::stable_sort(data.notes.begin(), data.notes.end(),
                     [](const auto& a, const auto& b) { return a.top < b.top; });
}

BoringTitle TitleOf(const TDwXmlNode* title) {
    BoringTitle result;
    result.boring_name = TextOf(DescendantOf(title, u"ボーリング名"));
    result.site = TextOf(DescendantOf(title, u"調査位置住所"));
    const auto first = KnownDate(TextOf(DescendantOf(title, u"調査期間_開始年月日")));
    const auto last = KnownDate(TextOf(DescendantOf(title, u"調査期間_終了年月日")));
    // An empty first day with a known last day still gives "～last".
    result.date = last.empty() || last == first ? first : first + u"～" + last;
    return result;
}

}  // namespace

std::u16string KnownDate(std::u16string_view date) {
    // Each side of a period is reduced on its own, so "1981-10-00～0000-00-00" gives "1981-10～".
    const std::size_t until = date.find_first_of(u"～~");
    if (until != std::u16string_view::npos) {
        const auto first = KnownDate(date.substr(0, until));
        const auto last = KnownDate(date.substr(until + 1));
        return first.empty() && last.empty() ? std::u16string() : first + u"～" + last;
    }
    // Year, month and day, each all digits; anything else is not a date and stays as it is.
    std::vector<std::u16string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = date.find_first_of(u"-/.", start);
        // At the last part, end is npos and substr takes the rest of the text.
        parts.push_back(date.substr(start, end - start));
        if (end == std::u16string_view::npos) {
            break;
        }
        start = end + 1;
    }
    const auto digits = [](std::u16string_view part) {
        return !part.empty() && std::all_of(part.begin(), part.end(),
                                            [](char16_t c) { return c >= u'0' && c <= u'9'; });
    };
    // Empty parts count as non-digits, so "1981--10" or a fourth part leaves the text unchanged;
    // an empty text is returned empty here.
    if (parts.size() > 3 || !std::all_of(parts.begin(), parts.end(), digits)) {
        return std::u16string(date);
    }
    // A part of zeros is unknown; what follows it says nothing without it.
    std::size_t known = 0;
    std::size_t length = 0;
    for (const auto part : parts) {
        // The first all-zero part ends the known prefix; the parts after it are ignored even if
        // non-zero.
        if (part.find_first_not_of(u'0') == std::u16string_view::npos) {
            break;
        }
        // Length runs to the end of the last known part, measured from the start of the text, so
        // the file's own separators are kept: "1981-10-00" gives length 7, "1981-10".
        length = static_cast<std::size_t>(part.data() + part.size() - date.data());
        ++known;
    }
    // "0000-00-00" has no known part and gives an empty string.
    return known == 0 ? std::u16string() : std::u16string(date.substr(0, length));
}

ScaledDepth BoringLogData::Deepest() const {
    // Starting from 0 means depths above the ground, such as artesian water, never raise the
    // result.
    ScaledDepth deepest = 0;
    const auto reach = [&deepest](ScaledDepth depth) { deepest = std::max(deepest, depth); };
    for (const auto& layer : layers) {
        reach(layer.bottom);
    }
    for (const auto& note : notes) {
        reach(note.bottom);
    }
    for (const auto& test : tests) {
        // One centimetre is 1000 in metres * 10^5, so a test at 12 m driven 30 cm reaches 1200000
        // + 30000.
        reach(test.depth + ScaledDepth{test.penetration} * 1000);
    }
    for (const auto& level : water) {
        reach(level.depth);
    }
    for (const auto* stretches : {&colours, &densities, &ages, &formations, &hole_diameters,
                                  &hole_protection, &other_tests}) {
        for (const auto& stretch : *stretches) {
            reach(stretch.bottom);
        }
    }
    for (const auto& column : core) {
        for (const auto& stretch : column) {
            reach(stretch.bottom);
        }
    }
    for (const auto rule : note_rules) {
        reach(rule);
    }
    for (const auto& sample : samples) {
        reach(sample.bottom);
    }
    for (const auto* waves : {&p_waves, &s_waves}) {
        for (const auto& step : *waves) {
            reach(step.bottom);
        }
    }
    for (const auto& step : drilling) {
        // On a given day the casing shoe can lie deeper than the recorded hole depth; a missing
        // casing counts as 0.
        reach(std::max(step.depth, step.casing.value_or(0)));
    }
    return deepest;
}

// The returned view points into attributes and is valid only while that text lives.
std::u16string_view DtdVersion(std::u16string_view attributes) {
    constexpr std::u16string_view kName = u"DTD_version";
    const auto space = [](char16_t c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
    };
    std::size_t i = 0;
    const auto skip_space = [&] {
        while (i < attributes.size() && space(attributes[i])) {
            ++i;
        }
    };
    // name, blanks, '=', blanks, a quoted value; anything else ends the list unread.
    while (true) {
        skip_space();
        const std::size_t name_start = i;
        while (i < attributes.size() && attributes[i] != u'=' && !space(attributes[i])) {
            ++i;
        }
        const auto name = attributes.substr(name_start, i - name_start);
        skip_space();
        // An unquoted or valueless attribute, e.g. a=1, ends the search with an empty result even
        // if DTD_version follows.
        if (name.empty() || i == attributes.size() || attributes[i] != u'=') {
            return {};
        }
        ++i;
        skip_space();
        if (i == attributes.size() || (attributes[i] != u'"' && attributes[i] != u'\'')) {
            return {};
        }
        const char16_t quote = attributes[i++];
        // The value runs to the next matching quote; there is no escaping.
        const std::size_t end = attributes.find(quote, i);
        if (end == std::u16string_view::npos) {
            return {};
        }
        if (name == kName) {
            return attributes.substr(i, end - i);
        }
        // Parsing resumes right after the closing quote, so a following name needs no blank before
        // it.
        i = end + 1;
    }
}

BoringLogData ReadBoringLogData(const TDwXmlNode& boring) {
    BoringLogData data;
    const TDwXmlNode* title = ChildOf(&boring, u"標題情報");
    data.title = TitleOf(title);
    reading::ReadHeader(title, data);
    const TDwXmlNode* core = ChildOf(&boring, u"コア情報");
    // Without core information only the title and header are filled; every list stays empty and
    // the form stays Soil.
    if (core == nullptr) {
        return data;
    }
    ReadLayersAndNotes(*core, data);
    reading::ReadIntervals(*core, data);
    reading::ReadCoreColumns(*core, data);
    // Any version other than exactly "4.00", including none, reads step penetrations as
    // centimetres.
    reading::ReadTests(*core, DtdVersion(boring.Attribute.Text.view()) == u"4.00", data);
    reading::ReadWater(*core, data);
    reading::ReadInSitu(*core, data);
    return data;
}

std::int32_t PlottedN(const PenetrationTest& test) {
    if (test.penetration >= kStandardPenetration) {
        // A penetration of 30 cm or more plots its blows as they are, capped at 50.
        return std::min(test.blows, kMostN);
    }
    if (test.penetration <= 0) {
        // No penetration with blows counts as refusal (50); with no blows either it plots 0.
        return test.blows > 0 ? kMostN : 0;
    }
    // Integer division truncates: 10 blows in 20 cm gives 15, 7 in 20 gives 10, 25 in 15 gives 50.
    return std::min(test.blows * kStandardPenetration / test.penetration, kMostN);
}

std::u16string NLabel(const PenetrationTest& test) {
    auto label = platform::FromUtf8(std::to_string(test.blows));
    // A penetration over 30 cm also gets the slash, e.g. "40/35".
    if (test.penetration != kStandardPenetration) {
        label += u'/';
        label += platform::FromUtf8(std::to_string(test.penetration));
    }
    return label;
}

}  // namespace lithonote::host
