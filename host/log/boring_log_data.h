// The host's own data in a boring file, as a log shows it: the title, the soil and rock
// layers, the observation notes, the standard penetration tests and the groundwater levels.
// Read from the exchange format's versions 2.10, 3.00 and 4.00, whose element names differ.
#pragma once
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
};

struct ObservationNote {
    ScaledDepth top;
    ScaledDepth bottom;
    std::u16string text;  // lines apart by '\n'
};

struct PenetrationTest {
    ScaledDepth depth;         // where the test starts
    std::int32_t blows;        // over the whole penetration
    std::int32_t penetration;  // cm
};

struct GroundwaterLevel {
    ScaledDepth depth;  // negative above the ground (artesian water)
    std::u16string date;
};

struct BoringLogData {
    BoringTitle title;
    std::vector<HeaderField> header;  // in the form's order; fields the file leaves blank left out
    LogForm form = LogForm::Soil;
    std::optional<ScaledDepth> declared_depth;    // 総掘進長
    std::optional<ScaledDepth> collar_elevation;  // 孔口標高, metres * 10^5 above the datum
    std::vector<SoilLayer> layers;                // by bottom depth
    std::vector<ObservationNote> notes;
    std::vector<PenetrationTest> tests;
    std::vector<GroundwaterLevel> water;
    // Whether there is anything for the host's columns.
    bool HasLog() const { return !layers.empty() || !notes.empty() || !tests.empty(); }
    // The deepest depth anything reaches; 0 when there is nothing.
    ScaledDepth Deepest() const;
};

// The version of the exchange format a boring element's attribute text names in DTD_version
// ("2.10", "3.00", "4.00"; the DOCTYPE's file says it again: BED0210.DTD…), or empty when the
// text has no such attribute.
std::u16string_view DtdVersion(std::u16string_view attributes);

// What the boring element carries; entries whose depths are not numbers are left out, and so
// are groundwater levels the file marks as not measured (nines: 99.99, -99.99, 9999).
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
