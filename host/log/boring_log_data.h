// The host's own data in a boring file, as the standard log form shows it: the title and header
// block, the soil and rock layers with their colours and densities, the observation notes, the
// standard penetration tests, the groundwater levels, the rock core columns, the samples, the
// in-situ tests and the drilling record. Read from the exchange format's versions 2.10, 3.00 and
// 4.00, whose element names differ.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/log/soil_patterns.h"
#include "util/xml/xml_node.h"

namespace lithonote::host {

// Depths are metres * 10^5, as the depth type keeps them.
using ScaledDepth = std::int64_t;

struct BoringTitle {
    std::u16string boring_name;
    std::u16string site;
    std::u16string date;  // the survey's first day, and its last when it differs
};

// A field of the log's header block: the form's label ("調査名") and the value as printed, units
// included ("12.35 m").
struct HeaderField {
    std::u16string label;
    std::u16string value;
};

// The form a file asks its log to be drawn in (柱状図様式): the soil form, or the rock form with
// its core columns.
enum class LogForm { Soil, Rock };

struct SoilLayer {
    ScaledDepth bottom;
    std::u16string name;
    std::u16string symbol;
    LogPattern group;
    // The classification codes as the file writes them: the lithology (_岩相) and rock (_岩石)
    // codes and the rock group (_岩石群コード) of 3.00 and 4.00, 2.10's _分類コード1 as the rock
    // code; the first rock group's where a layer has several.
    std::u16string lithology_code{};
    std::u16string rock_code{};
    std::u16string rock_group_code{};
    // 2.10's second soil or rock of the layer (土質岩種区分2), its symbol after it in
    // parentheses, or the symbol alone where the name is missing.
    std::u16string second_name{};
};

// A text the log prints over a stretch of the boring: a colour, a density, a core column's
// entry. Where the file gives only bottom depths, a stretch starts where the one before it
// ended, the first at the top of the boring.
struct IntervalValue {
    ScaledDepth top;
    ScaledDepth bottom;
    std::u16string text;
};

struct ObservationNote {
    ScaledDepth top;
    ScaledDepth bottom;
    std::u16string text;  // lines apart by '\n'
};

// One of a test's three 10 cm steps as driven.
struct PenetrationIncrement {
    std::int32_t blows;
    std::int32_t penetration;  // cm
};

struct PenetrationTest {
    ScaledDepth depth;                               // where the test starts
    std::int32_t blows;                              // over the whole penetration
    std::int32_t penetration;                        // cm
    std::vector<PenetrationIncrement> increments{};  // the steps the file records, in order
    bool self_sinking = false;                       // the rods sank without a blow (自沈)
    std::u16string remark{};                         // 標準貫入試験_備考
};

struct GroundwaterLevel {
    ScaledDepth depth;  // negative above the ground (artesian water)
    std::u16string date;
    std::u16string kind{};  // the water's kind: 清水位、不圧, 泥水位、被圧…
    std::u16string stage{};  // when in the day's work it was measured: 作業開始時, 作業終了時…
};

// The rock core columns of the rock form, in the form's order.
enum class CoreColumn {
    Recovery,    // コア採取率, %
    MaxLength,   // 最大コア長, cm
    Rqd,         // RQD, %
    RockClass,   // 岩級区分
    Hardness,    // 硬軟区分
    CoreShape,   // コア形状区分
    Fractures,   // 割れ目区分
    Weathering,  // 風化区分
    Alteration,  // 変質区分
    Count
};
inline constexpr std::size_t kCoreColumnCount = static_cast<std::size_t>(CoreColumn::Count);

// A column's heading on the form, its unit in parentheses ("コア採取率 (%)").
std::u16string_view CoreColumnCaption(CoreColumn column);

// A sample taken for the laboratory: its number, how it was taken and the tests it went to.
struct Sample {
    ScaledDepth top;
    ScaledDepth bottom;
    std::u16string number;
    std::u16string method;
    std::u16string tests;  // the form's 室内試験 column
};

// A step of a PS logging: the velocity of P or S waves between two depths.
struct VelocityStep {
    ScaledDepth top;
    ScaledDepth bottom;
    std::int32_t velocity;  // m/s
};

// How deep the hole was on a day, and the casing's shoe then.
struct DrillingStep {
    std::u16string date;
    ScaledDepth depth;
    std::optional<ScaledDepth> casing;
};

struct BoringLogData {
    BoringTitle title;
    std::vector<HeaderField> header;  // in the form's order; fields the file leaves blank left out
    LogForm form = LogForm::Soil;
    std::optional<ScaledDepth> declared_depth;    // 総掘進長 (4.00: 総削孔長)
    std::optional<ScaledDepth> collar_elevation;  // 孔口標高, metres * 10^5 above the datum
    std::vector<SoilLayer> layers;                // by bottom depth
    std::vector<ObservationNote> notes;
    std::vector<PenetrationTest> tests;
    std::vector<GroundwaterLevel> water;
    std::vector<IntervalValue> colours;          // 色調
    std::vector<IntervalValue> densities;        // 相対密度 or 相対稠度
    std::vector<IntervalValue> ages;             // 地質時代
    std::vector<IntervalValue> formations;       // 地層岩体区分
    std::vector<IntervalValue> hole_diameters;   // 孔径: "86 mm"
    std::vector<IntervalValue> hole_protection;  // 孔壁保護: ケーシング, 泥水…
    std::vector<ScaledDepth> note_rules;         // where the notes column draws its rules
    std::array<std::vector<IntervalValue>, kCoreColumnCount> core;
    std::vector<Sample> samples;
    std::vector<VelocityStep> p_waves;
    std::vector<VelocityStep> s_waves;
    std::vector<IntervalValue> other_tests;  // in-situ tests besides the SPT: "透水試験 k=…"
    std::vector<DrillingStep> drilling;      // 掘削工程 (削孔工程)
    // Whether there is anything for the host's columns.
    bool HasLog() const { return !layers.empty() || !notes.empty() || !tests.empty(); }
    // The deepest depth anything reaches; 0 when there is nothing.
    ScaledDepth Deepest() const;
    // Whether a layer reaches below the declared total depth: the data and the header disagree.
    // A test's sampler driven a few centimetres past the last layer is no such disagreement.
    bool Overruns() const {
        return declared_depth && !layers.empty() && layers.back().bottom > *declared_depth;
    }
    const std::vector<IntervalValue>& Core(CoreColumn column) const {
        return core[static_cast<std::size_t>(column)];
    }
};

// The version of the exchange format a boring element's attribute text names in DTD_version
// ("2.10", "3.00", "4.00"; the DOCTYPE's file says it again: BED0210.DTD…), or empty when the
// text has no such attribute.
std::u16string_view DtdVersion(std::u16string_view attributes);

// What the boring element carries; entries whose depths are not numbers are left out, and so
// are values and depths the file marks as not measured with nines (a level of 99.99, -99.99 or
// 9999; a depth of 99.99 or 999.00).
BoringLogData ReadBoringLogData(const TDwXmlNode& boring);

// A date of the files ("2018-11-10", "1996-1-8", "1967-11") as far as it is known: a year,
// month or day of zeros is unknown, and so is what follows it ("1981-10-00" is "1981-10",
// "0000-00-00" nothing). A period "A～B" keeps the side that is known ("～1981-10").
std::u16string KnownDate(std::u16string_view date);

// N as a log plots it: the blows of a 30 cm penetration, or of a shorter one brought to 30 cm,
// at most 50 (a test that went nowhere is 50); and the label a log prints: the blow count, or
// blows/penetration when the penetration was not 30 cm.
std::int32_t PlottedN(const PenetrationTest& test);
std::u16string NLabel(const PenetrationTest& test);

}  // namespace lithonote::host
