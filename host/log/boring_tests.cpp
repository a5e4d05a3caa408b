// The tests and measurements of a boring: standard penetration tests with their 10 cm steps,
// groundwater levels, samples, PS logging, the other in-situ tests and the drilling record.
#include <algorithm>
#include <string>
#include <utility>

#include "host/log/element_lookup.h"

namespace lithonote::host::reading {
namespace {

// The steps' element names: 10 cm steps in cm in 2.10 and 3.00, 100 mm steps in mm in 4.00.
constexpr std::u16string_view kCentimetreSteps[] = {u"_0_10", u"_10_20", u"_20_30"};
constexpr std::u16string_view kMillimetreSteps[] = {u"_0_100", u"_100_200", u"_200_300"};

std::int32_t Centimetres(std::int32_t penetration, bool millimetres) {
    return millimetres ? (penetration + 5) / 10 : penetration;
}

// A count of blows or a penetration; nines fill a blank one (99, or 999 for millimetres).
std::optional<std::int32_t> StepCount(const TDwXmlNode& node, std::u16string_view name,
                                      std::size_t nines_digits) {
    const auto text = PartOf(node, name);
    return IsNines(text, nines_digits) ? std::nullopt : CountOf(text);
}

// The steps the file records; a step without both numbers, or of no blow and no penetration
// (the test stopped before it), is left out.
std::vector<PenetrationIncrement> IncrementsOf(const TDwXmlNode& node, bool millimetres) {
    std::vector<PenetrationIncrement> increments;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::u16string step(millimetres ? kMillimetreSteps[i] : kCentimetreSteps[i]);
        const auto blows = StepCount(node, step + u"打撃回数", 2);
        const auto penetration = StepCount(node, step + u"貫入量", millimetres ? 3 : 2);
        if (blows && penetration && (*blows > 0 || *penetration > 0)) {
            increments.push_back({*blows, Centimetres(*penetration, millimetres)});
        }
    }
    return increments;
}

// Totals as the file gives them, or the sums of the steps where it leaves them out.
std::optional<PenetrationTest> TestOf(const TDwXmlNode& node, bool millimetres) {
    const auto depth = DepthOf(PartOf(node, u"_開始深度"));
    if (!depth) {
        return std::nullopt;
    }
    auto increments = IncrementsOf(node, millimetres);
    auto blows = StepCount(node, u"_合計打撃回数", 2);
    auto penetration = StepCount(node, u"_合計貫入量", millimetres ? 3 : 2);
    if (penetration) {
        penetration = Centimetres(*penetration, millimetres);
    }
    if ((!blows || !penetration) && !increments.empty()) {
        blows = penetration = 0;
        for (const auto& step : increments) {
            *blows += step.blows;
            *penetration += step.penetration;
        }
    }
    if (!blows || !penetration) {
        return std::nullopt;
    }
    PenetrationTest test{*depth, *blows, *penetration};
    test.remark = PartOf(node, u"_備考");
    // The rods sank under their own weight: the file says so, or a penetration went in
    // without a blow.
    const auto sank = [](const auto& step) { return step.blows == 0 && step.penetration > 0; };
    test.self_sinking = test.remark.find(u"自沈") != std::u16string::npos || sank(test) ||
                        std::any_of(increments.begin(), increments.end(), sank);
    test.increments = std::move(increments);
    return test;
}

// The water's kind from its two-digit code, as the files that give a remark too word it: the
// first digit clear or muddy water, the second no water, unconfined or confined (9: unsaid).
std::u16string KindOf(const TDwXmlNode& node) {
    const auto code = PartOf(node, u"_水位種別コード");
    const auto water = code.size() == 2
                           ? NameOfCode(code.substr(0, 1), {{u"1", u"清水位"}, {u"2", u"泥水位"}})
                           : std::nullopt;
    if (!water) {
        return PartOf(node, u"_水位種別備考");
    }
    const auto state =
        NameOfCode(code.substr(1), {{u"1", u"水位無し"}, {u"2", u"不圧"}, {u"3", u"被圧"}});
    return state ? std::u16string(*water) + u"、" + std::u16string(*state) : std::u16string(*water);
}

// When in the day's work the level was taken: 掘削状況 (3.00), 削孔状況 (4.00), or its code.
std::u16string StageOf(const TDwXmlNode& node) {
    const auto text = FirstText(node, {u"孔内水位_掘削状況", u"孔内水位_削孔状況"});
    if (!text.empty()) {
        return text;
    }
    const auto code = FirstText(node, {u"孔内水位_掘削状況コード", u"孔内水位_削孔状況コード"});
    return std::u16string(
        NameOfCode(code, {{u"1", u"作業開始時"}, {u"2", u"作業中"}, {u"3", u"作業終了時"}})
            .value_or(u""));
}

std::vector<VelocityStep> VelocitiesOf(const TDwXmlNode& core, std::u16string_view name) {
    std::vector<VelocityStep> steps;
    for (const TDwXmlNode* node : ChildrenNamed(&core, name)) {
        const auto top = DepthOf(PartOf(*node, u"_上端深度"));
        const auto bottom = DepthOf(PartOf(*node, u"_下端深度"));
        const auto velocity = WholeOf(PartOf(*node, u"_速度"), 4);
        if (top && bottom && velocity && *bottom >= *top) {
            steps.push_back({*top, *bottom, *velocity});
        }
    }
    std::stable_sort(steps.begin(), steps.end(),
                     [](const auto& a, const auto& b) { return a.top < b.top; });
    return steps;
}

// A test's name and, where given, its result after it ("透水試験 k=1.2E-05 m/s").
std::u16string Named(std::u16string name, const std::u16string& result) {
    return result.empty() ? name : name + u" " + result;
}

std::u16string OtherTestText(const TDwXmlNode& node) {
    return Named(PartOf(node, u"_試験名"), PartOf(node, u"_試験結果"));
}

// A coefficient of zero is no result: the files write it where none was worked out.
std::u16string PermeabilityText(const TDwXmlNode& node) {
    const auto method = PartOf(node, u"_試験方法");
    const auto coefficient = PartOf(node, u"_透水係数");
    const bool none = coefficient.empty() || IsNines(coefficient, 2) ||
                      coefficient.find_first_not_of(u"0.") == std::u16string::npos;
    return Named(method.empty() ? u"透水試験" : method, none ? u"" : u"k=" + coefficient + u" m/s");
}

std::u16string LugeonText(const TDwXmlNode& node) {
    const auto value = PartOf(node, u"_ルジオン値");
    return Named(u"ルジオン試験", value.empty() ? u"" : u"Lu=" + value);
}

// The lateral load test is at one depth; its modulus is printed as the file has it.
void ReadLoadTests(const TDwXmlNode& core, std::vector<IntervalValue>& tests) {
    for (const TDwXmlNode* node : ChildrenNamed(&core, u"孔内水平載荷試験")) {
        if (const auto depth = DepthOf(PartOf(*node, u"_試験深度"))) {
            const auto modulus = PartOf(*node, u"_変形係数");
            tests.push_back({*depth, *depth,
                             Named(u"孔内水平載荷試験", modulus.empty() ? u"" : u"E=" + modulus)});
        }
    }
}

void ReadSamples(const TDwXmlNode& core, BoringLogData& data) {
    for (const TDwXmlNode* node : ChildrenNamed(&core, u"試料採取")) {
        const auto top = DepthOf(PartOf(*node, u"_上端深度"));
        const auto bottom = DepthOf(PartOf(*node, u"_下端深度"));
        if (!top || !bottom || *bottom < *top) {
            continue;
        }
        // Most files give the method by its code alone; the code is kept where no name is.
        auto method = PartOf(*node, u"_採取方法");
        data.samples.push_back({*top, *bottom, PartOf(*node, u"_試料番号"),
                                method.empty() ? PartOf(*node, u"_採取方法コード") : method,
                                PartOf(*node, u"_試験名")});
    }
    std::stable_sort(data.samples.begin(), data.samples.end(),
                     [](const auto& a, const auto& b) { return a.top < b.top; });
}

// 掘削工程 in 2.10 and 3.00, 削孔工程 in 4.00.
void ReadDrilling(const TDwXmlNode& core, BoringLogData& data) {
    for (const auto& [name, depth_name] :
         {std::pair{u"掘削工程", u"_掘進深度"}, std::pair{u"削孔工程", u"_削孔深度"}}) {
        for (const TDwXmlNode* node : ChildrenNamed(&core, name)) {
            if (const auto depth = DepthOf(PartOf(*node, depth_name))) {
                data.drilling.push_back({KnownDate(PartOf(*node, u"_測定年月日")), *depth,
                                         DepthOf(PartOf(*node, u"_ケーシング下端深度"))});
            }
        }
    }
}

}  // namespace

void ReadTests(const TDwXmlNode& core, bool millimetres, BoringLogData& data) {
    for (const TDwXmlNode* node : ChildrenNamed(&core, u"標準貫入試験")) {
        if (auto test = TestOf(*node, millimetres)) {
            data.tests.push_back(std::move(*test));
        }
    }
    std::stable_sort(data.tests.begin(), data.tests.end(),
                     [](const auto& a, const auto& b) { return a.depth < b.depth; });
}

void ReadWater(const TDwXmlNode& core, BoringLogData& data) {
    for (const TDwXmlNode* node : ChildrenNamed(&core, u"孔内水位")) {
        if (const auto depth = LevelOf(PartOf(*node, u"_孔内水位"))) {
            data.water.push_back(
                {*depth, KnownDate(PartOf(*node, u"_測定年月日")), KindOf(*node), StageOf(*node)});
        }
    }
}

void ReadInSitu(const TDwXmlNode& core, BoringLogData& data) {
    ReadSamples(core, data);
    data.p_waves = VelocitiesOf(core, u"P波試験");
    data.s_waves = VelocitiesOf(core, u"S波試験");
    data.other_tests = IntervalsOf(core, u"その他原位置試験", OtherTestText);
    for (auto&& more : {IntervalsOf(core, u"透水試験", PermeabilityText),
                        IntervalsOf(core, u"ルジオン試験", LugeonText)}) {
        data.other_tests.insert(data.other_tests.end(), more.begin(), more.end());
    }
    ReadLoadTests(core, data.other_tests);
    std::stable_sort(data.other_tests.begin(), data.other_tests.end(),
                     [](const auto& a, const auto& b) { return a.top < b.top; });
    ReadDrilling(core, data);
}

}  // namespace lithonote::host::reading
