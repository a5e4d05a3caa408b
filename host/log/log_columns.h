// The columns of lnhost's log as data: one descriptor a column, in the order engineers expect,
// and the get-column and output-language accessers through which the viewer add-on learns about
// them. Adding a column is one descriptor in LogColumns() and one marks function.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/log/boring_log_data.h"
#include "interface/host_callbacks.h"

namespace lithonote::host {

// lnhost's column types. 5, 8, 19, 20, 22, 24 and 27 are the numbers the viewer's insertion
// position names and keep their meaning; the others are lnhost's own: 30 to 38 the rock form's
// core columns in the order of CoreColumn, 40 and on the logging, tests and drilling record.
enum class HostColumnType : std::int32_t {
    DepthScale = 5,      // 標尺
    Elevation = 6,       // 標高
    Thickness = 7,       // 層厚
    Depth = 8,           // 深度
    SoilColumn = 19,     // 柱状図
    SoilName = 20,       // 土質区分 (土質名)
    Colour = 21,         // 色調
    Groundwater = 22,    // 孔内水位
    Density = 23,        // 相対密度・相対稠度
    Notes = 24,          // 記事
    NValue = 27,         // 標準貫入試験 (N値)
    Sample = 28,         // 試料採取
    LabTests = 29,       // 室内試験
    CoreRecovery = 30,   // コア採取率
    MaxCoreLength = 31,  // 最大コア長
    Rqd = 32,            // RQD
    RockClass = 33,      // 岩級区分
    Hardness = 34,       // 硬軟区分
    CoreShape = 35,      // コア形状区分
    Fractures = 36,      // 割れ目区分
    Weathering = 37,     // 風化区分
    Alteration = 38,     // 変質区分
    PsLogging = 40,      // PS検層
    InSituTests = 41,    // 原位置試験
    Drilling = 42,       // 掘進月日
    GeologicAge = 43,    // 地質時代
    Formation = 44,      // 地層岩体区分
};

struct LogContent;
class ColumnMarks;
struct ColumnFrame;

struct ColumnDescriptor {
    HostColumnType type;
    std::string_view name;        // the short name --columns takes
    std::u16string_view title;    // the viewer's list names it so; --columns takes it too
    std::u16string_view caption;  // the heading, with its unit where it has one; \n breaks it
    std::u16string_view alias;    // a former caption --columns still takes, or empty
    std::int32_t width;           // 1/100 mm on the narrowest paper
    std::int32_t share;           // of the width a wider paper has to spare
    bool (*has_data)(const LogContent& content);
    void (*marks)(ColumnMarks& marks);  // the column's marks on one page
    // The depth its marks reach past the data's own (notes running on); null for most.
    ScaledDepth (*reach)(const ColumnFrame& frame) = nullptr;
    // Left out, unless --columns chooses it, where the paper is too narrow for every column.
    bool gives_way = false;
    // Whether it heads sub-columns of its own under its caption, which then stands at the top
    // of its head and leaves them the rest.
    bool sub_columns = false;
    // Its width for the data, from `width`, where the data decides it; null for most.
    std::int32_t (*width_of)(const LogContent& content, std::int32_t width) = nullptr;
};

// Every column of lnhost's log, in log order.
const std::vector<ColumnDescriptor>& LogColumns();
const ColumnDescriptor* FindColumn(HostColumnType type);

// A column --columns names: a host column, or the viewer's text column (none).
using ColumnChoice = std::optional<HostColumnType>;
constexpr std::string_view kTextColumnName = "text";

// A name --columns does not know; what() names the choices.
class UnknownColumn : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// The columns a comma-separated list names, by short name, title or caption (with its unit);
// throws UnknownColumn for a name it does not know.
std::vector<ColumnChoice> ParseColumnList(const std::string& list);
// "scale (標尺 (m)), elevation (標高 (m)), …, text (the viewer's column)".
std::string ColumnChoices();

// Answers for the columns above.
std::int32_t LN_CDECL GetLogColumn(std::int32_t index, std::int32_t* type, char16_t* buffer,
                                   std::int32_t capacity);

// The output language the accesser answers; Japanese until set.
void SetOutputLanguage(std::int32_t language);
std::int32_t LN_CDECL GetOutputLanguage();

}  // namespace lithonote::host
