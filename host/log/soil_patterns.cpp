#include "host/log/soil_patterns.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>

#include "host/log/element_lookup.h"

namespace lithonote::host {
namespace {

using P = LogPattern;

// A set of patterns, one bit a member.
using PatternSet = std::uint32_t;

constexpr PatternSet Bit(P pattern) {
    return PatternSet{1} << static_cast<unsigned>(pattern);
}

constexpr PatternSet SetOf(std::initializer_list<P> patterns) {
    PatternSet set = 0;
    for (const P pattern : patterns) {
        set |= Bit(pattern);
    }
    return set;
}

static_assert(kLogPatternCount <= 32, "a pattern set holds 32 members");

constexpr PatternSet kSoils =
    SetOf({P::Gravel, P::Sand, P::Silt, P::Clay, P::Organic, P::VolcanicAsh});
constexpr PatternSet kClastics = SetOf({P::Conglomerate, P::Sandstone, P::Mudstone});
constexpr PatternSet kSedimentary = kClastics | SetOf({P::Limestone, P::Chert});
constexpr PatternSet kIgneous = SetOf({P::Plutonic, P::Volcanic, P::Pyroclastic});
constexpr PatternSet kRocks = kSedimentary | kIgneous | SetOf({P::Metamorphic, P::OtherRock});

bool In(PatternSet set, P pattern) {
    return (set & Bit(pattern)) != 0;
}

// What a code says of its layer.
enum class Says {
    Made,     // made ground or topsoil: the layer is that, whatever else it says
    Deposit,  // an unconsolidated deposit: its soil, where the rock code or the name says one
    Ground,   // a soil or a rock
};

// The pattern a code gives, and the ones the layer's name may choose instead where the code
// says a class more than a kind ("軟岩" of 2.10, a mixed clastic rock, a rock grade of 999).
struct Reading {
    Says says;
    P pattern;
    PatternSet name_may_choose = 0;
};

struct CodeRow {
    std::u16string_view start;  // the code starts with it; a whole code stands for itself
    Reading reading;
};

Reading Made(P pattern) {
    return {Says::Made, pattern};
}
Reading Deposit(P pattern) {
    return {Says::Deposit, pattern, kSoils};
}
Reading Ground(P pattern, PatternSet name_may_choose = 0) {
    return {Says::Ground, pattern, name_may_choose};
}

bool StartsWith(std::u16string_view text, std::u16string_view start) {
    return text.substr(0, start.size()) == start;
}

bool EndsWith(std::u16string_view text, std::u16string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool Contains(std::u16string_view text, std::u16string_view part) {
    return text.find(part) != std::u16string_view::npos;
}

bool AllDigits(std::u16string_view code) {
    for (const char16_t c : code) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return !code.empty();
}

std::optional<Reading> FirstRow(std::u16string_view code, std::initializer_list<CodeRow> rows) {
    for (const auto& row : rows) {
        if (StartsWith(code, row.start)) {
            return row.reading;
        }
    }
    return std::nullopt;
}

// The rows of the 9-digit table that hold whatever field the code is written in: soils (4-1),
// made ground and layer facies (4-2), the deposits of sedimentary facies (3-2), igneous rocks and
// their facies (3-3, 3-4, 3-7), metamorphic rocks and facies (3-5, 3-6) and the other rocks
// (3-8). Table 3-1's sedimentary rocks share their first digits with the deposits of 3-2 and
// come after them: its codes all end in 2 ("111200002" sandstone), the deposits' do not
// ("111000000" talus).
std::optional<Reading> ReadNineDigitsCommon(std::u16string_view code) {
    return FirstRow(
        code,
        {
            // 4-2: fill, buried fill, topsoil, colluvium; 沖積層 and 洪積層 under 9992.
            {u"599200001", Made(P::Fill)},
            {u"599200002", Made(P::Fill)},
            {u"599200003", Made(P::Topsoil)},
            {u"599200004", Deposit(P::Talus)},
            {u"5992", Deposit(P::Deposit)},
            {u"9992", Deposit(P::Deposit)},
            // 3-7: consolidated silt and clay are drawn as the soils.
            {u"599100001", Ground(P::Silt)},
            {u"5991", Ground(P::Clay)},
            // 4-1: 51 boulders, 53 soils (52 boulder-mixed soils are read as their 53 row),
            // 534 waste and improved soil, 5401 residual and volcanic soils.
            {u"51", Ground(P::Gravel)},
            {u"5311", Ground(P::Gravel)},
            {u"5312", Ground(P::Sand)},
            {u"53211", Ground(P::Silt)},
            {u"5321", Ground(P::Clay)},
            {u"5322", Ground(P::Organic)},
            {u"5323", Ground(P::VolcanicAsh)},
            {u"532", Ground(P::Clay)},
            {u"533", Ground(P::Organic)},
            {u"534", Made(P::Fill)},
            {u"540111", Ground(P::Sand)},    // decomposed granite (まさ土)
            {u"540113", Ground(P::Gravel)},  // rotten gravel
            {u"54011", Ground(P::Clay, kSoils)},
            // Volcanic soils: ash, loam and 黒ぼく; pumice and しらす; scoria.
            {u"54012", Ground(P::VolcanicAsh)},
            {u"54013", Ground(P::VolcanicAsh)},
            {u"54014", Ground(P::VolcanicAsh)},
            // 3-2: talus, landslide, debris and mud flows; turbidites and accretionary complexes
            // are rock; dunes sand; the other deposits (fans, river beds, terraces…) loose.
            {u"111000000", Deposit(P::Talus)},
            {u"100061000", Deposit(P::Talus)},
            {u"100063000", Deposit(P::Talus)},
            {u"100064000", Deposit(P::Talus)},
            {u"100067000", Ground(P::OtherRock, kSedimentary)},
            {u"100000003", Ground(P::OtherRock, kRocks)},
            {u"127000000", Deposit(P::Sand)},
            // 3-3 and 3-7: plutonic rocks, the porphyries among them (but perlite).
            {u"219", Ground(P::Plutonic)},
            {u"299100011", Ground(P::Volcanic)},
            {u"2991", Ground(P::Plutonic, kIgneous)},
            // 3-4: pyroclastic rocks; fall and flow deposits are volcanic soils.
            {u"210", Ground(P::Pyroclastic)},
            {u"220", Ground(P::Pyroclastic)},
            {u"22101", Ground(P::Pyroclastic)},
            {u"22102", Ground(P::Pyroclastic)},
            {u"22103", Ground(P::Pyroclastic)},
            {u"22110", Deposit(P::VolcanicAsh)},
            {u"2220", Ground(P::Pyroclastic)},
            {u"2221", Deposit(P::VolcanicAsh)},
            // 3-3: volcanic rocks.
            {u"221", Ground(P::Volcanic, kIgneous)},
            {u"222", Ground(P::Pyroclastic, kIgneous)},
            // 3-4: tuffaceous sediments, lavas (hyaloclastite is a pyroclastic rock).
            {u"2310201", Ground(P::Mudstone)},
            {u"2310202", Ground(P::Mudstone)},
            {u"2310203", Ground(P::Sandstone)},
            {u"23", Ground(P::Pyroclastic, kClastics)},
            {u"240210035", Ground(P::Pyroclastic)},
            {u"24", Ground(P::Volcanic)},
            {u"2", Ground(P::OtherRock, kIgneous)},
            // 3-5 and 3-6: metamorphic rocks and facies; marble and slate as their kin.
            {u"312110000", Ground(P::Limestone)},
            {u"312010000", Ground(P::Mudstone)},
            {u"3", Ground(P::Metamorphic, SetOf({P::Limestone, P::Mudstone}))},
            // 3-8: cavities, rock grades (hard, soft, weathered), seams, veins, 岩盤.
            {u"99901", Ground(P::OtherRock, kRocks)},
            {u"99902", Ground(P::OtherRock, kRocks)},
            {u"99903", Ground(P::OtherRock, kRocks)},
            {u"99904", Ground(P::OtherRock, kRocks)},
        });
}

// Table 3-1's sedimentary rocks and the rocks 3-7 adds to them.
std::optional<Reading> ReadSedimentaryRock(std::u16string_view code) {
    return FirstRow(code, {
                              {u"1111", Ground(P::Conglomerate)},
                              {u"1112", Ground(P::Sandstone)},
                              {u"1113", Ground(P::Mudstone)},  // mudstone, shale
                              {u"1114", Ground(P::Mudstone)},  // siltstone
                              {u"1115", Ground(P::Mudstone)},  // claystone
                              // Mixed clastic rocks have no pattern of their own in the
                              // table: the name's main word says which they lean to.
                              {u"11219", Ground(P::Sandstone, kClastics)},
                              {u"11222", Ground(P::Mudstone, kClastics)},
                              {u"11223", Ground(P::Sandstone, kClastics)},
                              {u"113", Ground(P::Mudstone, kClastics)},
                              {u"11", Ground(P::Sandstone, kClastics)},
                              {u"121005", Ground(P::Mudstone, kSedimentary)},  // marl
                              {u"12", Ground(P::Limestone)},  // limestone, dolomite
                              {u"131", Ground(P::Chert)},
                              {u"13", Ground(P::Chert, kSedimentary)},
                              {u"17", Ground(P::OtherRock)},  // coal
                              {u"199100004", Ground(P::Mudstone)},
                              {u"1991", Ground(P::Sandstone, kClastics)},
                              {u"1", Ground(P::OtherRock, kSedimentary)},
                          });
}

// A 9-digit code (3.00, 4.00). A facies field's codes of 1 are sedimentary facies; a rock
// field's are sedimentary rocks where they end in 2, as the table's all do.
std::optional<Reading> ReadNineDigits(std::u16string_view code, bool facies_field) {
    if (code.size() != 9 || !AllDigits(code)) {
        return std::nullopt;
    }
    if (StartsWith(code, u"52")) {
        std::u16string soil(code);
        soil[1] = u'3';
        const auto reading = ReadNineDigitsCommon(soil);
        return reading && reading->says == Says::Ground ? reading : Ground(P::Gravel);
    }
    if (auto reading = ReadNineDigitsCommon(code)) {
        return reading;
    }
    if (code[0] == u'1') {
        return !facies_field && code.back() == u'2' ? ReadSedimentaryRock(code)
                                                    : Deposit(P::Deposit);
    }
    return std::nullopt;  // 999999999 "other", and codes the table does not have
}

// A 5-digit classification code of 2.10, as the real files write them: 01 gravelly soils, 02
// sandy soils, 03 fine soils (031 silt), 07 rock masses (074 boulders), 085 loam, 094 and 095
// fill, 096 topsoil; 2 the sedimentary rocks (2001 conglomerate, 2002 sandstone, 2004 mudstone,
// 2015 chert), 3 the igneous (31 volcanic), 42 the pyroclastic. Where a code says only the
// class, the name says the kind.
std::optional<Reading> ReadFiveDigits(std::u16string_view code) {
    if (code.size() != 5 || !AllDigits(code)) {
        return std::nullopt;
    }
    return FirstRow(code, {
                              {u"01", Ground(P::Gravel)},
                              {u"02", Ground(P::Sand)},
                              {u"031", Ground(P::Silt)},
                              {u"03", Ground(P::Clay)},
                              {u"074", Ground(P::Gravel)},
                              {u"07", Ground(P::OtherRock, kRocks)},
                              {u"085", Ground(P::VolcanicAsh)},
                              {u"094", Made(P::Fill)},
                              {u"095", Made(P::Fill)},
                              {u"096", Made(P::Topsoil)},
                              {u"2001", Ground(P::Conglomerate)},
                              {u"2002", Ground(P::Sandstone)},
                              {u"2004", Ground(P::Mudstone)},
                              {u"2015", Ground(P::Chert)},
                              {u"2", Ground(P::OtherRock, kSedimentary)},
                              {u"31", Ground(P::Volcanic, kIgneous)},
                              {u"3", Ground(P::OtherRock, kIgneous)},
                              {u"42", Ground(P::Pyroclastic)},
                              {u"4", Ground(P::OtherRock, kRocks)},
                          });
}

std::optional<Reading> ReadCode(std::u16string_view code, bool facies_field) {
    if (auto reading = ReadNineDigits(code, facies_field)) {
        return reading;
    }
    return facies_field ? std::nullopt : ReadFiveDigits(code);
}

// The reading's pattern, or the name's where the reading lets the name choose it.
P Chosen(const Reading& reading, P named) {
    return In(reading.name_may_choose, named) ? named : reading.pattern;
}

// ---- names ----------------------------------------------------------------------------------

struct Word {
    std::u16string_view text;
    P pattern;
};

// The words a Japanese soil or rock name ends with, its main word ("砂混じりシルト" is a silt,
// "凝灰角礫岩" a pyroclastic rock, not a breccia: the longest word that ends the name counts).
constexpr std::array kSoilWords = {
    Word{u"砂礫", P::Gravel},
    Word{u"礫質土", P::Gravel},
    Word{u"砂利", P::Gravel},
    Word{u"礫", P::Gravel},
    Word{u"玉石", P::Gravel},
    Word{u"転石", P::Gravel},
    Word{u"岩塊", P::Gravel},
    Word{u"岩屑", P::Gravel},
    Word{u"砂質土", P::Sand},
    Word{u"砂", P::Sand},
    Word{u"まさ土", P::Sand},
    Word{u"マサ土", P::Sand},
    Word{u"真砂土", P::Sand},
    Word{u"シルト", P::Silt},
    Word{u"ｼﾙﾄ", P::Silt},
    Word{u"粘性土", P::Clay},
    Word{u"粘土", P::Clay},
    Word{u"腐植土", P::Organic},
    Word{u"有機質土", P::Organic},
    Word{u"泥炭", P::Organic},
    Word{u"ピート", P::Organic},
    Word{u"黒泥", P::Organic},
    Word{u"ローム", P::VolcanicAsh},
    Word{u"火山灰", P::VolcanicAsh},
    Word{u"火山灰質土", P::VolcanicAsh},
    Word{u"火山灰質粘性土", P::VolcanicAsh},
    Word{u"黒ぼく", P::VolcanicAsh},
    Word{u"黒ボク", P::VolcanicAsh},
    Word{u"軽石", P::VolcanicAsh},
    Word{u"スコリア", P::VolcanicAsh},
    Word{u"しらす", P::VolcanicAsh},
    Word{u"シラス", P::VolcanicAsh},
    Word{u"鹿沼土", P::VolcanicAsh},
    Word{u"ぼら", P::VolcanicAsh},
};

constexpr std::array kRockWords = {
    Word{u"礫岩", P::Conglomerate},
    Word{u"角礫岩", P::Conglomerate},
    Word{u"砂岩", P::Sandstone},
    Word{u"砂質岩", P::Sandstone},
    Word{u"アルコース", P::Sandstone},
    Word{u"ワッケ", P::Sandstone},
    Word{u"泥岩", P::Mudstone},
    Word{u"頁岩", P::Mudstone},
    Word{u"粘板岩", P::Mudstone},
    Word{u"スレート", P::Mudstone},
    Word{u"シルト岩", P::Mudstone},
    Word{u"粘土岩", P::Mudstone},
    Word{u"泥質岩", P::Mudstone},
    Word{u"石灰岩", P::Limestone},
    Word{u"大理石", P::Limestone},
    Word{u"ドロマイト", P::Limestone},
    Word{u"苦灰岩", P::Limestone},
    Word{u"チャート", P::Chert},
    Word{u"ﾁｬｰﾄ", P::Chert},
    Word{u"凝灰岩", P::Pyroclastic},
    Word{u"凝灰角礫岩", P::Pyroclastic},
    Word{u"火山角礫岩", P::Pyroclastic},
    Word{u"火山礫岩", P::Pyroclastic},
    Word{u"火砕岩", P::Pyroclastic},
    Word{u"火山砕屑岩", P::Pyroclastic},
    Word{u"集塊岩", P::Pyroclastic},
    Word{u"アグロメレート", P::Pyroclastic},
    Word{u"ハイアロクラスタイト", P::Pyroclastic},
    Word{u"安山岩", P::Volcanic},
    Word{u"玄武岩", P::Volcanic},
    Word{u"流紋岩", P::Volcanic},
    Word{u"デイサイト", P::Volcanic},
    Word{u"粗面岩", P::Volcanic},
    Word{u"溶岩", P::Volcanic},
    Word{u"真珠岩", P::Volcanic},
    Word{u"黒曜岩", P::Volcanic},
    Word{u"松脂岩", P::Volcanic},
    Word{u"花崗岩", P::Plutonic},
    Word{u"閃緑岩", P::Plutonic},
    Word{u"斑れい岩", P::Plutonic},
    Word{u"はんれい岩", P::Plutonic},
    Word{u"斑糲岩", P::Plutonic},
    Word{u"閃長岩", P::Plutonic},
    Word{u"トーナル岩", P::Plutonic},
    Word{u"かんらん岩", P::Plutonic},
    Word{u"橄欖岩", P::Plutonic},
    Word{u"ドレライト", P::Plutonic},
    Word{u"粗粒玄武岩", P::Plutonic},
    Word{u"斑岩", P::Plutonic},
    Word{u"ひん岩", P::Plutonic},
    Word{u"玢岩", P::Plutonic},
    Word{u"アプライト", P::Plutonic},
    Word{u"ペグマタイト", P::Plutonic},
    Word{u"片岩", P::Metamorphic},
    Word{u"片麻岩", P::Metamorphic},
    Word{u"ホルンフェルス", P::Metamorphic},
    Word{u"千枚岩", P::Metamorphic},
    Word{u"角閃岩", P::Metamorphic},
    Word{u"蛇紋岩", P::Metamorphic},
    Word{u"緑色岩", P::Metamorphic},
    Word{u"珪岩", P::Metamorphic},
    Word{u"ミグマタイト", P::Metamorphic},
    Word{u"グラニュライト", P::Metamorphic},
    Word{u"エクロジャイト", P::Metamorphic},
    Word{u"スカルン", P::Metamorphic},
    Word{u"マイロナイト", P::Metamorphic},
    Word{u"石炭", P::OtherRock},
    Word{u"亜炭", P::OtherRock},
    Word{u"褐炭", P::OtherRock},
    Word{u"断層角礫", P::OtherRock},
    Word{u"断層粘土", P::OtherRock},
    Word{u"破砕帯", P::OtherRock},
};

// Words of a rock that say nothing of its kind: rock grades, 岩盤, a mixed rock.
constexpr std::array kRockOfNoKind = {Word{u"岩", P::OtherRock}, Word{u"岩盤", P::OtherRock},
                                      Word{u"岩体", P::OtherRock}};

// Words of an unconsolidated deposit, and the pattern it has when its name says no soil.
constexpr std::array kDepositWords = {
    Word{u"崖錐", P::Talus},     Word{u"崖堆", P::Talus},       Word{u"崩積", P::Talus},
    Word{u"崩土", P::Talus},     Word{u"土石流", P::Talus},     Word{u"泥流", P::Talus},
    Word{u"地すべり", P::Talus}, Word{u"地滑り", P::Talus},     Word{u"砂丘", P::Sand},
    Word{u"段丘", P::Deposit},   Word{u"扇状地", P::Deposit},   Word{u"河床", P::Deposit},
    Word{u"氾濫原", P::Deposit}, Word{u"自然堤防", P::Deposit}, Word{u"湖沼", P::Deposit},
    Word{u"沖積", P::Deposit},   Word{u"洪積", P::Deposit},     Word{u"堆積物", P::Deposit},
};

// The soil a name mentions where its last word says only "soil" ("礫混じり土" is gravelly),
// the first of these it holds.
constexpr std::array kMixedSoilWords = {
    Word{u"砂礫", P::Gravel},      Word{u"礫", P::Gravel},          Word{u"砂利", P::Gravel},
    Word{u"玉石", P::Gravel},      Word{u"火山灰", P::VolcanicAsh}, Word{u"火砕", P::VolcanicAsh},
    Word{u"軽石", P::VolcanicAsh}, Word{u"ローム", P::VolcanicAsh}, Word{u"砂", P::Sand},
    Word{u"シルト", P::Silt},      Word{u"粘土", P::Clay},          Word{u"粘性", P::Clay},
    Word{u"腐植", P::Organic},     Word{u"有機", P::Organic},
};

// The pattern of the longest word of the list that ends the text.
template <typename Words>
std::optional<Word> LongestEnding(std::u16string_view text, const Words& words) {
    std::optional<Word> found;
    for (const auto& word : words) {
        if (EndsWith(text, word.text) && (!found || word.text.size() > found->text.size())) {
            found = word;
        }
    }
    return found;
}

// The word of the list that comes first in the text (the longest where two start together).
template <typename Words>
std::optional<Word> FirstMentioned(std::u16string_view text, const Words& words) {
    std::optional<Word> found;
    std::size_t at = std::u16string_view::npos;
    for (const auto& word : words) {
        const std::size_t position = text.find(word.text);
        if (position == std::u16string_view::npos) {
            continue;
        }
        if (position < at || (position == at && word.text.size() > found->text.size())) {
            found = word;
            at = position;
        }
    }
    return found;
}

// A name without the remarks in brackets at its end, and the first of those remarks:
// "盛土(砂礫)" is 盛土 of 砂礫.
std::pair<std::u16string_view, std::u16string_view> SplitRemark(std::u16string_view name) {
    std::u16string_view remark;
    name = reading::TrimmedView(name);
    while (!name.empty() && (name.back() == u')' || name.back() == u'）')) {
        const auto open = name.find_last_of(u"(（");
        if (open == std::u16string_view::npos) {
            name.remove_suffix(1);
            break;
        }
        remark = name.substr(open + 1, name.size() - open - 2);
        name = reading::TrimmedView(name.substr(0, open));
    }
    return {name, remark};
}

// The soil word that ends a name; "土砂" (earth) is no soil of its own, though it ends in 砂.
std::optional<Word> SoilEnding(std::u16string_view text) {
    return EndsWith(text, u"土砂") ? std::nullopt : LongestEnding(text, kSoilWords);
}

// The soil a deposit's text names: by its last word, or else by the soil it mentions.
std::optional<P> SoilOfText(std::u16string_view text) {
    if (const auto word = SoilEnding(text)) {
        return word->pattern;
    }
    if (const auto word = FirstMentioned(text, kMixedSoilWords)) {
        return word->pattern;
    }
    return std::nullopt;
}

// A rock by the word that ends its name, or, for an alternation ("頁岩と砂岩の互層") or a
// rock of no kind ("安山岩の岩盤"), by the first rock it mentions.
std::optional<P> RockOfText(std::u16string_view text) {
    const auto ending = LongestEnding(text, kRockWords);
    const auto plain = LongestEnding(text, kRockOfNoKind);
    if (ending && (!plain || ending->text.size() >= plain->text.size())) {
        return ending->pattern;
    }
    if (const auto mentioned = FirstMentioned(text, kRockWords)) {
        return mentioned->pattern;
    }
    if (plain || Contains(text, u"岩")) {
        return P::OtherRock;
    }
    return std::nullopt;
}

// What a name says: its pattern, and whether it is made ground or a deposit, which no code
// makes a rock.
struct NameReading {
    P pattern;
    bool unconsolidated = false;
};

NameReading ReadName(std::u16string_view name) {
    for (const auto made : {u"盛土", u"埋土", u"廃棄物", u"瓦礫", u"改良土"}) {
        if (Contains(name, made)) {
            return {P::Fill, true};
        }
    }
    const auto [main, remark] = SplitRemark(name);
    if (Contains(main, u"表土")) {
        return {P::Topsoil, true};
    }
    // A deposit is the soil it says, in its remark or its name, never a rock.
    if (const auto deposit = FirstMentioned(main, kDepositWords)) {
        if (const auto soil = SoilOfText(remark)) {
            return {*soil, true};
        }
        if (const auto soil = SoilOfText(main)) {
            return {*soil, true};
        }
        return {deposit->pattern, true};
    }
    const auto soil = SoilEnding(main);
    const auto rock = RockOfText(main);
    if (soil && rock) {
        // A rock word and a soil word both end the name ("断層粘土"): the longer is its own.
        const auto rock_word = LongestEnding(main, kRockWords);
        return {rock_word && rock_word->text.size() > soil->text.size() ? *rock : soil->pattern};
    }
    if (soil) {
        return {soil->pattern};
    }
    if (rock) {
        return {*rock};
    }
    if (EndsWith(main, u"土") || EndsWith(main, u"土砂")) {
        if (const auto mixed = FirstMentioned(main, kMixedSoilWords)) {
            return {mixed->pattern};
        }
    }
    if (!remark.empty()) {
        return ReadName(remark);
    }
    return {P::Other};
}

// The pattern the codes give, with the name's where they let it choose.
P PatternOfCodes(const LayerCodes& codes, P named) {
    const auto facies = ReadCode(codes.facies, true);
    const auto rock = ReadCode(codes.rock, false);
    const auto metamorphic_facies = ReadCode(codes.metamorphic_facies, true);
    const auto metamorphic_rock = ReadCode(codes.metamorphic_rock, false);
    // Made ground or topsoil is that, whatever it is made of.
    for (const auto& reading : {facies, rock}) {
        if (reading && reading->says == Says::Made) {
            return reading->pattern;
        }
    }
    // A deposit is drawn as the soil its rock code or its name says, and is never a rock.
    for (const auto& reading : {facies, rock}) {
        if (reading && reading->says == Says::Deposit) {
            if (rock && rock->says == Says::Ground && !IsRockPattern(rock->pattern)) {
                return rock->pattern;
            }
            return Chosen(*reading, named);
        }
    }
    // A pyroclastic facies makes a tuff of an igneous rock ("流紋岩質凝灰岩").
    if (facies && facies->pattern == P::Pyroclastic && rock &&
        In(kIgneous | Bit(P::OtherRock), rock->pattern)) {
        return P::Pyroclastic;
    }
    for (const auto& reading : {rock, metamorphic_rock, facies, metamorphic_facies}) {
        if (reading) {
            return Chosen(*reading, named);
        }
    }
    return named;
}

}  // namespace

bool IsRockPattern(LogPattern pattern) {
    switch (pattern) {
        case P::Gravel:
        case P::Sand:
        case P::Silt:
        case P::Clay:
        case P::Organic:
        case P::VolcanicAsh:
        case P::Fill:
        case P::Topsoil:
        case P::Talus:
        case P::Deposit:
        case P::Other:
            return false;
        case P::Conglomerate:
        case P::Sandstone:
        case P::Mudstone:
        case P::Limestone:
        case P::Chert:
        case P::Pyroclastic:
        case P::Volcanic:
        case P::Plutonic:
        case P::Metamorphic:
        case P::OtherRock:
            return true;
    }
    return false;
}

LogPattern LogPatternOfName(std::u16string_view name) {
    return ReadName(name).pattern;
}

LogPattern LogPatternOf(const LayerCodes& codes, std::u16string_view name) {
    const NameReading named = ReadName(name);
    const P pattern = PatternOfCodes(codes, named.pattern);
    // Made ground or a deposit by its name is what it says, whatever rock its code names.
    return IsRockPattern(pattern) && named.unconsolidated ? named.pattern : pattern;
}

std::u16string LogPatternCaption(LogPattern pattern) {
    switch (pattern) {
        case P::Gravel:
            return u"礫・礫質土";
        case P::Sand:
            return u"砂・砂質土";
        case P::Silt:
            return u"シルト";
        case P::Clay:
            return u"粘土・粘性土";
        case P::Organic:
            return u"有機質土";
        case P::VolcanicAsh:
            return u"火山灰質土";
        case P::Fill:
            return u"盛土・埋土";
        case P::Topsoil:
            return u"表土";
        case P::Talus:
            return u"崖錐・崩積土";
        case P::Deposit:
            return u"未固結堆積物";
        case P::Conglomerate:
            return u"礫岩";
        case P::Sandstone:
            return u"砂岩";
        case P::Mudstone:
            return u"泥岩・頁岩";
        case P::Limestone:
            return u"石灰岩・大理石";
        case P::Chert:
            return u"チャート";
        case P::Pyroclastic:
            return u"火砕岩";
        case P::Volcanic:
            return u"火山岩";
        case P::Plutonic:
            return u"深成岩";
        case P::Metamorphic:
            return u"変成岩";
        case P::OtherRock:
            return u"その他の岩";
        case P::Other:
            return u"その他";
    }
    return u"その他";
}

}  // namespace lithonote::host
