// The columns drawn over stretches of the boring: colours, densities, ages, formations, the
// hole's diameter and protection, the notes' rules, and the rock core columns with the
// judgement tables their codes refer to.
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "host/log/element_lookup.h"
#include "platform/utf8.h"

namespace lithonote::host::reading {
namespace {

std::u16string FromTable(std::u16string_view code, std::initializer_list<CodeName> table) {
    return std::u16string(NameOfCode(code, table).value_or(u""));
}

// The state's name, or the name its code stands for in the files that write both; 0 is none.
std::u16string DensityText(const TDwXmlNode& node) {
    auto text = FirstText(node, {u"相対密度_状態", u"相対稠度_状態"});
    if (!text.empty()) {
        return text;
    }
    text = FromTable(TextOf(ChildOf(&node, u"相対密度_コード")), {{u"1", u"非常に緩い"},
                                                                  {u"2", u"緩い"},
                                                                  {u"3", u"中ぐらい"},
                                                                  {u"4", u"密な"},
                                                                  {u"5", u"非常に密な"}});
    if (!text.empty()) {
        return text;
    }
    return FromTable(TextOf(ChildOf(&node, u"相対稠度_コード")), {{u"1", u"軟らかい"},
                                                                  {u"2", u"中位"},
                                                                  {u"3", u"硬い"},
                                                                  {u"4", u"非常に硬い"},
                                                                  {u"20", u"軟らかい"},
                                                                  {u"30", u"締まった"}});
}

// 3.00 and 4.00 name the age; 2.10 often gives only its code, whose epochs these are where the
// files name the formations they stand for (alluvium, terraces, Miocene groups, the Mino belt).
std::u16string AgeText(const TDwXmlNode& node) {
    const auto text = FirstText(node, {u"地質時代_地質時代名", u"地質時代_時代名"});
    if (!text.empty()) {
        return text;
    }
    return FromTable(TextOf(ChildOf(&node, u"地質時代_コード")), {{u"11100", u"完新世"},
                                                                  {u"11200", u"更新世"},
                                                                  {u"12200", u"中新世"},
                                                                  {u"22000", u"ジュラ紀"}});
}

std::u16string DiameterText(const TDwXmlNode& node) {
    const auto millimetres = WholeOf(PartOf(node, u"_孔径"), 3);
    return millimetres && *millimetres > 0
               ? platform::FromUtf8(std::to_string(*millimetres)) + u" mm"
               : u"";
}

std::u16string ProtectionText(const TDwXmlNode& node) {
    const auto text = PartOf(node, u"_孔壁保護方法");
    if (!text.empty()) {
        return text;
    }
    return FromTable(PartOf(node, u"_孔壁保護コード"),
                     {{u"1", u"泥水"}, {u"2", u"ケーシング"}, {u"9", u"その他(不明含む)"}});
}

struct CoreSource {
    CoreColumn column;
    std::u16string_view element;
    std::u16string_view value;  // the child that holds the entry, after the element's name
};

// 4.00 renames the shape, fracture and weathering columns; a file has one name of each.
constexpr CoreSource kCoreSources[] = {
    {CoreColumn::Recovery, u"コア採取率", u"_採取率"},
    {CoreColumn::MaxLength, u"最大コア長", u"_コア長"},
    {CoreColumn::Rqd, u"RQD", u"_RQD"},
    {CoreColumn::RockClass, u"岩級区分", u"_岩級区分"},
    {CoreColumn::Hardness, u"硬軟区分", u"_硬軟区分"},
    {CoreColumn::CoreShape, u"コア形状区分", u"_コア形状区分"},
    {CoreColumn::CoreShape, u"ボーリングコアの形状区分", u"_ボーリングコアの形状区分"},
    {CoreColumn::Fractures, u"割れ目区分", u"_割れ目区分"},
    {CoreColumn::Fractures, u"割れ目の状態区分", u"_割れ目の状態区分"},
    {CoreColumn::Weathering, u"風化区分", u"_風化区分"},
    {CoreColumn::Weathering, u"風化の程度区分", u"_風化の程度区分"},
    {CoreColumn::Alteration, u"変質区分", u"_変質区分"},
};

// The symbols of the guideline's own tables, whose codes run 011, 012…: the symbol a file's
// code stands for where its table does not list the code. Roman numerals as the files' own
// tables write them.
std::vector<std::u16string_view> StandardSymbols(CoreColumn column) {
    switch (column) {
        case CoreColumn::Hardness:
            return {u"A", u"B", u"C", u"D", u"E"};
        case CoreColumn::CoreShape:
            return {u"I", u"II", u"III", u"IV", u"V", u"VI", u"VII", u"VIII"};
        case CoreColumn::Fractures:
            return {u"a", u"b", u"c", u"d"};
        case CoreColumn::Weathering:
            return {u"α", u"β", u"γ", u"δ", u"ε"};
        case CoreColumn::Alteration:
            return {u"1", u"2", u"3", u"4"};
        default:
            return {};
    }
}

// A judgement table's codes and what each prints as.
using Judgements = std::map<std::u16string, std::u16string>;

bool EndsWith(std::u16string_view text, std::u16string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The file's judgement tables (…判定表 with コード, 記号, 区分) by their names: each row an
// element of the table's name (硬軟区分判定表), or a row within one (岩級区分判定表_判定). A
// code prints as its symbol, or its class where it has no symbol.
std::map<std::u16string, Judgements, std::less<>> JudgementTables(const TDwXmlNode& core) {
    std::map<std::u16string, Judgements, std::less<>> tables;
    ForEachDescendant(core, [&](const TDwXmlNode& row) {
        std::u16string_view table = row.Name;
        if (EndsWith(table, u"判定表_判定")) {
            table.remove_suffix(std::u16string_view(u"_判定").size());
        } else if (!EndsWith(table, u"判定表")) {
            return true;
        }
        const std::u16string prefix(table);
        const auto code = TextOf(ChildOf(&row, prefix + u"_コード"));
        if (!code.empty()) {
            const auto shown = TextOf(ChildOf(&row, prefix + u"_記号"));
            tables[prefix][code] = shown.empty() ? TextOf(ChildOf(&row, prefix + u"_区分")) : shown;
        }
        return true;
    });
    return tables;
}

std::u16string CoreText(const TDwXmlNode& node, const CoreSource& source,
                        const Judgements& judgements) {
    auto text = PartOf(node, source.value);
    if (source.column <= CoreColumn::Rqd) {
        return IsNines(text, 3) ? u"" : text;
    }
    if (const auto found = judgements.find(text);
        found != judgements.end() && !found->second.empty()) {
        return found->second;
    }
    const auto symbols = StandardSymbols(source.column);
    if (text.size() == 3 && text[0] == u'0' && text[1] >= u'1' && text[1] <= u'9' &&
        text[2] >= u'1' && static_cast<std::size_t>(text[2] - u'0') <= symbols.size()) {
        return std::u16string(symbols[static_cast<std::size_t>(text[2] - u'1')]);
    }
    return text;
}

}  // namespace

void ReadIntervals(const TDwXmlNode& core, BoringLogData& data) {
    data.colours =
        IntervalsByBottom(core, u"色調", [](const auto& node) { return PartOf(node, u"_色調名"); });
    data.densities = IntervalsByBottom(core, u"相対密度稠度", DensityText);
    data.ages = IntervalsOf(core, u"地質時代", AgeText);
    data.formations = IntervalsOf(core, u"地層岩体区分",
                                  [](const auto& node) { return PartOf(node, u"_地層岩体名"); });
    data.hole_diameters = IntervalsByBottom(core, u"孔径孔壁保護", DiameterText);
    data.hole_protection = IntervalsByBottom(core, u"孔径孔壁保護", ProtectionText);
    for (const TDwXmlNode* rule : ChildrenNamed(&core, u"観察記事枠線")) {
        if (const auto depth = DepthOf(PartOf(*rule, u"_下端深度"))) {
            data.note_rules.push_back(*depth);
        }
    }
    std::sort(data.note_rules.begin(), data.note_rules.end());
    data.note_rules.erase(std::unique(data.note_rules.begin(), data.note_rules.end()),
                          data.note_rules.end());
}

void ReadCoreColumns(const TDwXmlNode& core, BoringLogData& data) {
    const auto tables = JudgementTables(core);
    for (const auto& source : kCoreSources) {
        const auto table = tables.find(std::u16string(source.element) + u"判定表");
        const Judgements none;
        const Judgements& judgements = table == tables.end() ? none : table->second;
        auto intervals = IntervalsByBottom(core, source.element, [&](const TDwXmlNode& node) {
            return CoreText(node, source, judgements);
        });
        auto& column = data.core[static_cast<std::size_t>(source.column)];
        column.insert(column.end(), intervals.begin(), intervals.end());
        std::stable_sort(column.begin(), column.end(),
                         [](const auto& a, const auto& b) { return a.top < b.top; });
    }
}

}  // namespace lithonote::host::reading

namespace lithonote::host {

std::u16string_view CoreColumnCaption(CoreColumn column) {
    switch (column) {
        case CoreColumn::Recovery:
            return u"コア採取率 (%)";
        case CoreColumn::MaxLength:
            return u"最大コア長 (cm)";
        case CoreColumn::Rqd:
            return u"RQD (%)";
        case CoreColumn::RockClass:
            return u"岩級区分";
        case CoreColumn::Hardness:
            return u"硬軟";
        case CoreColumn::CoreShape:
            return u"コア形状";
        case CoreColumn::Fractures:
            return u"割れ目";
        case CoreColumn::Weathering:
            return u"風化";
        case CoreColumn::Alteration:
            return u"変質";
        case CoreColumn::Count:
            break;
    }
    return u"";
}

}  // namespace lithonote::host
