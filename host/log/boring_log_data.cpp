#include "host/log/boring_log_data.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "common/depth.h"
#include "platform/utf8.h"

namespace lithonote::host {
namespace {

constexpr std::int32_t kStandardPenetration = 30;  // cm
constexpr std::int32_t kMostN = 50;

// The element's child of that name, or null; the lookup leaves the node's cursor alone.
const TDwXmlNode* ChildOf(const TDwXmlNode* node, std::u16string_view name) {
    if (node == nullptr) {
        return nullptr;
    }
    for (const auto& child : node->Children) {
        if (child->NodeType == kXmlElement && child->Name == name) {
            return child.get();
        }
    }
    return nullptr;
}

// The first element of that name anywhere below the node, or null.
const TDwXmlNode* DescendantOf(const TDwXmlNode* node, std::u16string_view name) {
    if (node == nullptr) {
        return nullptr;
    }
    for (const auto& child : node->Children) {
        if (child->NodeType != kXmlElement) {
            continue;
        }
        if (child->Name == name) {
            return child.get();
        }
        if (const TDwXmlNode* found = DescendantOf(child.get(), name)) {
            return found;
        }
    }
    return nullptr;
}

std::u16string Trimmed(std::u16string_view text) {
    const auto blank = [](char16_t c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u3000';
    };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return std::u16string(text);
}

std::u16string TextOf(const TDwXmlNode* node) {
    return node == nullptr ? std::u16string() : Trimmed(node->Text);
}

// The first of the named children that has a text.
std::u16string FirstText(const TDwXmlNode& node, std::initializer_list<std::u16string_view> names) {
    for (const auto name : names) {
        auto text = TextOf(ChildOf(&node, name));
        if (!text.empty()) {
            return text;
        }
    }
    return {};
}

std::optional<ScaledDepth> DepthOf(const std::u16string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto scaled = ParseDepthText(text, kDepthDigits);
    if (!scaled || IsUndefinedValue(*scaled)) {
        return std::nullopt;
    }
    return *scaled;
}

// The files write "not measured" into a number's field as nines filling its whole part:
// 99.99 or -99.99 for a two-place field, 999, 9999 or 9999.00 for wider ones. A level of 9.9
// or 9.99 m is an ordinary one, so a single nine is a value; from two on, all nines is the
// blank, whatever decimals of nines or zeros follow.
bool IsNinesBlank(std::u16string_view text) {
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        text.remove_prefix(1);
    }
    const std::size_t dot = text.find(u'.');
    const std::u16string_view whole = text.substr(0, dot);
    const std::u16string_view fraction =
        dot == std::u16string_view::npos ? std::u16string_view() : text.substr(dot + 1);
    const auto nines = [](std::u16string_view digits) {
        return std::all_of(digits.begin(), digits.end(), [](char16_t c) { return c == u'9'; });
    };
    const bool zeros = fraction.find_first_not_of(u'0') == std::u16string_view::npos;
    return whole.size() >= 2 && nines(whole) && (nines(fraction) || zeros);
}

// A groundwater level in metres under the ground; none when not measured. A negative level
// stands above the ground (artesian water) and is a real one.
std::optional<ScaledDepth> LevelOf(const std::u16string& text) {
    if (IsNinesBlank(text)) {
        return std::nullopt;
    }
    return DepthOf(text);
}

std::optional<std::int32_t> CountOf(const std::u16string& text) {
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

std::u16string Name(std::u16string_view prefix, std::u16string_view rest) {
    return std::u16string(prefix) + std::u16string(rest);
}

// The soil and rock layers: 岩石土区分 (3.00), 工学的地質区分名現場土質名 (4.00) and
// 土質岩種区分 (2.10), each closed by its bottom depth.
std::optional<SoilLayer> LayerOf(const TDwXmlNode& node) {
    const std::u16string_view p = node.Name;
    const auto bottom = DepthOf(TextOf(ChildOf(&node, Name(p, u"_下端深度"))));
    if (!bottom) {
        return std::nullopt;
    }
    SoilLayer layer{*bottom,
                    FirstText(node, {Name(p, u"_岩石土名"), Name(p, u"_") + node.Name,
                                     Name(p, u"_土質岩種区分1")}),
                    FirstText(node, {Name(p, u"_岩石土記号"), Name(p, u"_") + node.Name + u"記号",
                                     Name(p, u"_土質岩種記号1")}),
                    LogPattern::Other};
    const auto lithology = TextOf(DescendantOf(&node, Name(p, u"_岩相")));
    auto rock = TextOf(DescendantOf(&node, Name(p, u"_岩石")));
    if (rock.empty()) {
        rock = TextOf(ChildOf(&node, Name(p, u"_分類コード1")));
    }
    layer.group = LogPatternOf({lithology, rock}, layer.name);
    return layer;
}

// The exchange files write a line break inside a note as the two characters \n.
std::u16string NoteText(std::u16string_view text) {
    std::u16string note;
    note.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'n') {
            note += u'\n';
            ++i;
        } else {
            note += text[i];
        }
    }
    return note;
}

// Blow counts and penetrations of 2.10 and 3.00 are per 10 cm in cm; 4.00 gives millimetres.
std::optional<PenetrationTest> TestOf(const TDwXmlNode& node, bool millimetres) {
    const auto depth = DepthOf(TextOf(ChildOf(&node, u"標準貫入試験_開始深度")));
    const auto blows = CountOf(TextOf(ChildOf(&node, u"標準貫入試験_合計打撃回数")));
    const auto penetration = CountOf(TextOf(ChildOf(&node, u"標準貫入試験_合計貫入量")));
    if (!depth || !blows || !penetration) {
        return std::nullopt;
    }
    return PenetrationTest{*depth, *blows, millimetres ? (*penetration + 5) / 10 : *penetration};
}

BoringTitle TitleOf(const TDwXmlNode* title) {
    BoringTitle result;
    result.boring_name = TextOf(DescendantOf(title, u"ボーリング名"));
    result.site = TextOf(DescendantOf(title, u"調査位置住所"));
    const auto first = KnownDate(TextOf(DescendantOf(title, u"調査期間_開始年月日")));
    const auto last = KnownDate(TextOf(DescendantOf(title, u"調査期間_終了年月日")));
    result.date = last.empty() || last == first ? first : first + u"～" + last;
    return result;
}

}  // namespace

std::u16string KnownDate(std::u16string_view date) {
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
    if (parts.size() > 3 || !std::all_of(parts.begin(), parts.end(), digits)) {
        return std::u16string(date);
    }
    // A part of zeros is unknown; what follows it says nothing without it.
    std::size_t known = 0;
    std::size_t length = 0;
    for (const auto part : parts) {
        if (part.find_first_not_of(u'0') == std::u16string_view::npos) {
            break;
        }
        length = static_cast<std::size_t>(part.data() + part.size() - date.data());
        ++known;
    }
    return known == 0 ? std::u16string() : std::u16string(date.substr(0, length));
}

ScaledDepth BoringLogData::Deepest() const {
    ScaledDepth deepest = 0;
    for (const auto& layer : layers) {
        deepest = std::max(deepest, layer.bottom);
    }
    for (const auto& note : notes) {
        deepest = std::max(deepest, note.bottom);
    }
    for (const auto& test : tests) {
        deepest = std::max(deepest, test.depth + ScaledDepth{test.penetration} * 1000);
    }
    for (const auto& level : water) {
        deepest = std::max(deepest, level.depth);
    }
    return deepest;
}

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
        if (name.empty() || i == attributes.size() || attributes[i] != u'=') {
            return {};
        }
        ++i;
        skip_space();
        if (i == attributes.size() || (attributes[i] != u'"' && attributes[i] != u'\'')) {
            return {};
        }
        const char16_t quote = attributes[i++];
        const std::size_t end = attributes.find(quote, i);
        if (end == std::u16string_view::npos) {
            return {};
        }
        if (name == kName) {
            return attributes.substr(i, end - i);
        }
        i = end + 1;
    }
}

BoringLogData ReadBoringLogData(const TDwXmlNode& boring) {
    BoringLogData data;
    data.title = TitleOf(ChildOf(&boring, u"標題情報"));
    const TDwXmlNode* core = ChildOf(&boring, u"コア情報");
    if (core == nullptr) {
        return data;
    }
    const bool millimetres = DtdVersion(boring.Attribute.Text.view()) == u"4.00";
    for (const auto& child : core->Children) {
        const TDwXmlNode& node = *child;
        if (node.NodeType != kXmlElement) {
            continue;
        }
        if (node.Name == u"岩石土区分" || node.Name == u"工学的地質区分名現場土質名" ||
            node.Name == u"土質岩種区分") {
            if (auto layer = LayerOf(node)) {
                data.layers.push_back(std::move(*layer));
            }
        } else if (node.Name == u"観察記事") {
            const auto top = DepthOf(TextOf(ChildOf(&node, u"観察記事_上端深度")));
            const auto bottom = DepthOf(TextOf(ChildOf(&node, u"観察記事_下端深度")));
            auto text = NoteText(TextOf(ChildOf(&node, u"観察記事_記事")));
            if (top && bottom && *bottom >= *top && !text.empty()) {
                data.notes.push_back({*top, *bottom, std::move(text)});
            }
        } else if (node.Name == u"標準貫入試験") {
            if (auto test = TestOf(node, millimetres)) {
                data.tests.push_back(*test);
            }
        } else if (node.Name == u"孔内水位") {
            if (const auto depth = LevelOf(TextOf(ChildOf(&node, u"孔内水位_孔内水位")))) {
                data.water.push_back(
                    {*depth, KnownDate(TextOf(ChildOf(&node, u"孔内水位_測定年月日")))});
            }
        }
    }
    const auto by_depth = [](const auto& a, const auto& b) { return a.bottom < b.bottom; };
    std::stable_sort(data.layers.begin(), data.layers.end(), by_depth);
    std::stable_sort(data.notes.begin(), data.notes.end(),
                     [](const auto& a, const auto& b) { return a.top < b.top; });
    std::stable_sort(data.tests.begin(), data.tests.end(),
                     [](const auto& a, const auto& b) { return a.depth < b.depth; });
    return data;
}

std::int32_t PlottedN(const PenetrationTest& test) {
    if (test.penetration >= kStandardPenetration) {
        return std::min(test.blows, kMostN);
    }
    if (test.penetration <= 0) {
        return test.blows > 0 ? kMostN : 0;
    }
    return std::min(test.blows * kStandardPenetration / test.penetration, kMostN);
}

std::u16string NLabel(const PenetrationTest& test) {
    auto label = platform::FromUtf8(std::to_string(test.blows));
    if (test.penetration != kStandardPenetration) {
        label += u'/';
        label += platform::FromUtf8(std::to_string(test.penetration));
    }
    return label;
}

}  // namespace lithonote::host
