/*
 * Holds the log's columns as one static table of descriptors. Each descriptor pairs a column type,
 * its names for --columns, its caption, width and share of spare paper with three functions: the
 * test for whether the content has data for it, the function that draws its marks and, for some,
 * how far those marks reach. FindColumn and GetLogColumn read the table by type and by index.
 * ParseColumnList splits a comma-separated list and matches each trimmed name against a
 * descriptor, or against the word for the viewer's text column. The output language is one
 * file-level value that SetOutputLanguage writes and GetOutputLanguage returns.
 */
#include "host/log/log_columns.h"

#include <algorithm>
#include <stdexcept>

#include "host/log/log_marks.h"
#include "platform/utf8.h"

namespace lithonote::host {
namespace {

// One value for the whole process: a single SetOutputLanguage call changes what every later
// GetOutputLanguage returns.
std::int32_t g_output_language = kLanguageJapanese;

// The depth scale's has_data test, so that column is drawn whether or not the content holds
// anything.
bool Always(const LogContent&) {
    return true;
}

bool HasLayers(const LogContent& content) {
    return !content.host.layers.empty();
}

// Elevations need both layers and a collar elevation; a collar elevation with no layers still
// leaves the column out.
bool HasElevations(const LogContent& content) {
    return HasLayers(content) && content.host.collar_elevation.has_value();
}

// Without layers, the depths are the add-on's rows'.
bool HasDepths(const LogContent& content) {
    return HasLayers(content) || !content.text_rows.empty();
}

// Layers alone are not enough: the soil-name column shows only when at least one layer has a
// non-empty name.
bool HasNames(const LogContent& content) {
    const auto& layers = content.host.layers;
    return std::any_of(layers.begin(), layers.end(),
                       [](const SoilLayer& layer) { return !layer.name.empty(); });
}

bool HasNotes(const LogContent& content) {
    return !content.host.notes.empty();
}

bool HasWater(const LogContent& content) {
    return !content.host.water.empty();
}

bool HasTests(const LogContent& content) {
    return !content.host.tests.empty();
}

bool HasColours(const LogContent& content) {
    return !content.host.colours.empty();
}

bool HasDensities(const LogContent& content) {
    return !content.host.densities.empty();
}

bool HasSamples(const LogContent& content) {
    return !content.host.samples.empty();
}

// True only when some sample carries tests; samples whose test lists are all empty keep the sample
// column but leave the lab column out.
bool HasLabTests(const LogContent& content) {
    const auto& samples = content.host.samples;
    return std::any_of(samples.begin(), samples.end(),
                       [](const Sample& sample) { return !sample.tests.empty(); });
}

// The columns of stretches (the rock form's core columns, 地質時代, 地層岩体区分) tell their data
// by their type.
template <HostColumnType type>
bool HasStretches(const LogContent& content) {
    return !ColumnStretches(content, type).empty();
}

template <HostColumnType type>
ScaledDepth ReachOfStretches(const ColumnFrame& frame) {
    // Fixes the type at compile time so the function fits the one-parameter reach pointer of a
    // descriptor, as HasStretches does for has_data.
    return StretchesReach(frame, type);
}

bool HasVelocities(const LogContent& content) {
    // PS logging shows when either the P-wave or the S-wave list has values.
    return !content.host.p_waves.empty() || !content.host.s_waves.empty();
}

bool HasInSituTests(const LogContent& content) {
    return !content.host.other_tests.empty();
}

bool HasDrilling(const LogContent& content) {
    return !content.host.drilling.empty();
}

// A name of --columns as people write it: ASCII letters in any case.
std::string Folded(std::string_view name) {
    // Only A to Z are lowered; every other byte, UTF-8 sequences included, passes through
    // unchanged, so "RQD" matches rqd but a Japanese name must be written as it is.
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return folded;
}

// A caption on one line: a break between Japanese words closes up ("岩級\n区分" is 岩級区分),
// any other is a space ("(m)\n/測定月日").
std::u16string OneLine(std::u16string_view caption) {
    std::u16string line;
    // A newline between two characters at or above 0x80 is dropped; one at either end or beside an
    // ASCII character becomes a space. For "コア\n採取率\n(%)" the first break joins ア and 採, while the
    // second sits before the ASCII "(", giving "コア採取率 (%)".
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != u'\n') {
            line += caption[i];
        } else if (i == 0 || i + 1 == caption.size() || caption[i - 1] < 0x80 ||
                   caption[i + 1] < 0x80) {
            line += u' ';
        }
    }
    return line;
}

// A name matches by any of four forms: the folded short name, or, after UTF-8 decoding, the exact
// title, the caption on one line or a non-empty alias. Only the short name ignores case. The alias
// test skips empty aliases so an empty entry cannot match through them.
bool Names(const ColumnDescriptor& column, const std::string& name) {
    const std::u16string wide = platform::FromUtf8(name);
    return Folded(name) == column.name || wide == column.title || wide == OneLine(column.caption) ||
           (!column.alias.empty() && wide == column.alias);
}

// Strips spaces only, not tabs. An empty or all-space piece gives empty, which no column matches,
// so ParseColumnList throws for "a,,b" or a trailing comma.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    // find_last_not_of cannot give npos here because a non-space was found, so the length is at
    // least one.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Built once on first call as a function-local static, so the returned reference stays valid for
// the program's life. Entries set fields by position up to reach and gives_way. The N-value entry
// uses designated names because it alone also sets sub_columns and width_of.
const std::vector<ColumnDescriptor>& LogColumns() {
    using T = HostColumnType;
    // Widths: room for each column's usual texts at 7 points on a line or two; a full soil log
    // on A4 portrait narrows them a little, the notes to their least. A wider paper gives the
    // notes the most.
    static const std::vector<ColumnDescriptor> columns{
        {T::DepthScale, "scale", u"標尺", u"標尺 (m)", u"", 900, 0, Always, DepthScaleMarks},
        {T::Elevation, "elevation", u"標高", u"標高 (m)", u"", 1250, 0, HasElevations,
         ElevationMarks, BoundariesReach},
        {T::Thickness, "thickness", u"層厚", u"層厚 (m)", u"", 1100, 0, HasLayers, ThicknessMarks,
         BoundariesReach},
        {T::Depth, "depth", u"深度", u"深度 (m)", u"", 1200, 0, HasDepths, DepthMarks,
         BoundariesReach},
        {T::GeologicAge, "age", u"地質時代", u"地質時代", u"", 1000, 1,
         HasStretches<T::GeologicAge>, StretchTextMarks, ReachOfStretches<T::GeologicAge>, true},
        {T::Formation, "formation", u"地層岩体区分", u"地層岩体区分", u"", 1200, 2,
         HasStretches<T::Formation>, StretchTextMarks, ReachOfStretches<T::Formation>, true},
        {T::SoilColumn, "graphic", u"柱状図", u"柱状図", u"", 900, 3, HasLayers, SoilColumnMarks},
        {T::SoilName, "soil", u"土質区分", u"土質区分", u"土質名", 1400, 4, HasNames, SoilNameMarks,
         SoilNamesReach},
        {T::Colour, "colour", u"色調", u"色調", u"", 900, 1, HasColours, ColourMarks, ColoursReach},
        {T::Density, "density", u"相対密度・相対稠度", u"相対密度\n相対稠度", u"", 950, 1,
         HasDensities, DensityMarks, DensitiesReach, true},
        {T::Notes, "notes", u"記事", u"記事", u"", 4000, 16, HasNotes, NoteMarks, NotesReach},
        {T::Groundwater, "water", u"孔内水位", u"孔内水位 (m)\n/測定月日", u"", 2000, 2, HasWater,
         GroundwaterMarks, GroundwaterReach},
        {T::CoreRecovery, "recovery", u"コア採取率", u"コア\n採取率\n(%)", u"", 930, 1,
         HasStretches<T::CoreRecovery>, CoreBarMarks, ReachOfStretches<T::CoreRecovery>},
        {T::MaxCoreLength, "maxcore", u"最大コア長", u"最大\nコア長\n(cm)", u"", 930, 1,
         HasStretches<T::MaxCoreLength>, CoreBarMarks, ReachOfStretches<T::MaxCoreLength>},
        {T::Rqd, "rqd", u"RQD", u"RQD (%)", u"", 930, 1, HasStretches<T::Rqd>, CoreBarMarks,
         ReachOfStretches<T::Rqd>},
        {T::RockClass, "rockclass", u"岩級区分", u"岩級\n区分", u"", 960, 1,
         HasStretches<T::RockClass>, StretchTextMarks, ReachOfStretches<T::RockClass>},
        {T::Hardness, "hardness", u"硬軟区分", u"硬軟", u"", 760, 1, HasStretches<T::Hardness>,
         StretchTextMarks, ReachOfStretches<T::Hardness>},
        {T::CoreShape, "coreshape", u"コア形状区分", u"コア\n形状", u"", 760, 1,
         HasStretches<T::CoreShape>, StretchTextMarks, ReachOfStretches<T::CoreShape>},
        {T::Fractures, "fractures", u"割れ目区分", u"割れ目", u"", 760, 1,
         HasStretches<T::Fractures>, StretchTextMarks, ReachOfStretches<T::Fractures>},
        {T::Weathering, "weathering", u"風化区分", u"風化", u"", 760, 1,
         HasStretches<T::Weathering>, StretchTextMarks, ReachOfStretches<T::Weathering>},
        {T::Alteration, "alteration", u"変質区分", u"変質", u"", 760, 1,
         HasStretches<T::Alteration>, StretchTextMarks, ReachOfStretches<T::Alteration>},
        {.type = T::NValue,
         .name = "spt",
         .title = u"標準貫入試験",
         .caption = u"標準貫入試験",
         .alias = u"N値",
         .width = 5600,
         .share = 5,
         .has_data = HasTests,
         .marks = PenetrationMarks,
         .reach = PenetrationReach,
         .sub_columns = true,
         .width_of = PenetrationWidth},
        {T::PsLogging, "ps", u"PS検層", u"PS検層 (m/s)", u"", 3400, 3, HasVelocities, VelocityMarks,
         VelocityReach},
        {T::InSituTests, "insitu", u"原位置試験", u"原位置試験", u"", 2000, 2, HasInSituTests,
         InSituMarks, InSituReach},
        {T::Sample, "sample", u"試料採取", u"試料採取", u"", 1100, 1, HasSamples, SampleMarks,
         SampleReach},
        {T::LabTests, "lab", u"室内試験", u"室内試験", u"", 1100, 1, HasLabTests, LabTestMarks,
         LabTestsReach},
        {T::Drilling, "drilling", u"掘進月日", u"掘進月日", u"掘削工程", 1300, 1, HasDrilling,
         DrillingMarks, DrillingReach},
    };
    return columns;
}

// A linear search. Every type appears once in the table, so the first match is the only one; a
// type not listed gives null.
const ColumnDescriptor* FindColumn(HostColumnType type) {
    const auto& columns = LogColumns();
    const auto found =
        std::find_if(columns.begin(), columns.end(),
                     [&](const ColumnDescriptor& column) { return column.type == type; });
    return found == columns.end() ? nullptr : &*found;
}

// Every table column as its short name with its one-line caption, then the text column last, so
// the loop's trailing ", " is always followed by that entry.
std::string ColumnChoices() {
    std::string choices;
    for (const auto& column : LogColumns()) {
        choices +=
            std::string(column.name) + " (" + platform::ToUtf8(OneLine(column.caption)) + "), ";
    }
    return choices + std::string(kTextColumnName) + " (the viewer's column)";
}

// Splits on every comma: an input with no comma is one piece, and the loop ends once start passes
// the end. For "rqd, 標高 (m),text" the pieces trim to rqd, 標高 (m) and text, giving Rqd, Elevation
// and the empty choice. Duplicates are kept in the order given. An empty list throws, since its
// one piece is empty.
std::vector<ColumnChoice> ParseColumnList(const std::string& list) {
    std::vector<ColumnChoice> chosen;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string name = Trimmed(list.substr(start, end - start));
        start = end + 1;
        const auto& columns = LogColumns();
        const auto found =
            std::find_if(columns.begin(), columns.end(),
                         [&](const ColumnDescriptor& column) { return Names(column, name); });
        if (found != columns.end()) {
            chosen.emplace_back(found->type);
        } else if (Folded(name) == kTextColumnName) {
            chosen.emplace_back(std::nullopt);
        } else {
            // The message carries the trimmed name that failed and the full list of accepted
            // names.
            throw UnknownColumn("--columns: no column '" + name + "'; the columns are " +
                                ColumnChoices());
        }
    }
    return chosen;
}

std::int32_t LN_CDECL GetLogColumn(std::int32_t index, std::int32_t* type, char16_t* buffer,
                                   std::int32_t capacity) {
    const auto& columns = LogColumns();
    // Index -1 asks for the number of columns; any other index outside the table gives -1.
    if (index == -1) {
        return static_cast<std::int32_t>(columns.size());
    }
    if (index < 0 || static_cast<std::size_t>(index) >= columns.size()) {
        return -1;
    }
    const auto& column = columns[static_cast<std::size_t>(index)];
    if (type != nullptr) {
        *type = static_cast<std::int32_t>(column.type);
    }
    // Copies at most capacity UTF-16 units of the title with no terminator, and returns the
    // title's full length so the caller can tell whether the copy was cut short. For 地質時代 with
    // capacity 2 it copies 地質 and returns 4.
    const auto length = static_cast<std::int32_t>(column.title.size());
    if (buffer != nullptr && capacity > 0) {
        const auto copied = static_cast<std::size_t>(std::min(length, capacity));
        std::copy_n(column.title.begin(), copied, buffer);
    }
    return length;
}

void SetOutputLanguage(std::int32_t language) {
    // Any value is stored as given, with no range check.
    g_output_language = language;
}

std::int32_t LN_CDECL GetOutputLanguage() {
    return g_output_language;
}

}  // namespace lithonote::host
