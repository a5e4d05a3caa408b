// What the columns' marks functions share: font sizes, measured and wrapped texts, a page's
// builder, and the one placement of labels on leaders that every crowded column uses.
#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/log/log_pages.h"

namespace lithonote::host {

constexpr ScaledDepth kMetre = 100000;
constexpr std::int32_t kInset = 100;  // a text's distance from its cell's side
constexpr std::int32_t kGap = 50;     // between a text and a line
constexpr std::int32_t kStrip = 250;  // the leaders' strip beside a column's labels

// The sizes of the host's own texts in points.
struct FontSizes {
    std::int32_t title, caption, scale, text, notes, cell, corner;
};

// The height of a line of text: 1.2 em.
std::int32_t LineHeight(std::int32_t points);
std::u16string Decimal(std::int64_t value);
// A depth as the log prints it: metres with two decimals ("12.35", "-0.15").
std::u16string DepthText(ScaledDepth depth);

// Widths of texts, each character measured once: the layout measures texts a great many times
// while it wraps them.
class TextMetrics {
  public:
    explicit TextMetrics(TextMeasure measure) : measure_(std::move(measure)) {}
    std::int32_t Width(std::u16string_view text, std::int32_t points) const;

  private:
    TextMeasure measure_;
    mutable std::unordered_map<std::uint64_t, std::int32_t> widths_;
};

// A text broken into lines no wider than the width: at its own line breaks, then between
// characters, but never inside a number with its sign, symbol and unit ("φ50mm", "12.5m",
// "N=50", "2018-11-10") nor inside a Latin word, and never before a closing mark. A part wider
// than the width by itself is cut where it must.
std::vector<std::u16string> WrapText(std::u16string_view text, std::int32_t width,
                                     std::int32_t points, const TextMetrics& metrics);

// A list's items ("密度,含水量,粒度", "清水位、不圧", "暗灰/黒灰") packed whole into lines no
// wider than the width, each line ending with its separator (which may hang past the width), but
// for a comma, which the line's end stands for. An item too wide for a line by itself wraps as
// WrapText wraps it.
std::vector<std::u16string> WrapList(std::u16string_view list, std::int32_t width,
                                     std::int32_t points, const TextMetrics& metrics);

// Builds the marks of one page.
class PageBuilder {
  public:
    PageBuilder(const LogPages& log, LogPage& page, const FontSizes& sizes,
                const TextMetrics& metrics)
        : log_(log), page_(page), sizes_(sizes), metrics_(metrics) {}

    std::int32_t Y(ScaledDepth depth) const { return log_.YOf(depth, page_.top); }
    // A boundary at the page's end is drawn on it; a point there, on the next.
    bool Shows(ScaledDepth depth) const { return depth > page_.top && depth <= page_.bottom; }
    bool Covers(ScaledDepth depth) const { return depth >= page_.top && depth < page_.bottom; }
    // The part of [top, bottom) on the page, in page heights; none when there is none.
    std::optional<std::pair<std::int32_t, std::int32_t>> Span(ScaledDepth top,
                                                              ScaledDepth bottom) const;
    std::int32_t BodyTop() const { return log_.body_top; }
    std::int32_t BodyBottom() const { return page_.body_bottom; }
    const LogPages& Log() const { return log_; }
    const LogPage& Page() const { return page_; }
    const FontSizes& Sizes() const { return sizes_; }
    const TextMetrics& Metrics() const { return metrics_; }

    void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // A horizontal line from x1 to x2, broken where it would cross one of the boxes.
    void Rule(std::int32_t x1, std::int32_t x2, std::int32_t y, const std::vector<Box>& boxes);
    void Frame(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // One line of text; its box (nothing is drawn for an empty text).
    Box Text(std::int32_t x, std::int32_t y, std::int32_t anchor, std::int32_t points,
             std::u16string text, bool bold = false);
    // Lines under each other from the top, each left-aligned at x or centred on it.
    Box Lines(std::int32_t x, std::int32_t top, bool centred, std::int32_t points,
              const std::vector<std::u16string>& lines, bool bold = false);
    void Add(LogMark mark) { page_.marks.push_back(std::move(mark)); }

  private:
    const LogPages& log_;
    LogPage& page_;
    const FontSizes& sizes_;
    const TextMetrics& metrics_;
};

// A column's marks on one page: the builder, the column and the log's content. A column that
// works out something for the whole log once keeps it in State().
class ColumnMarks : public PageBuilder {
  public:
    ColumnMarks(PageBuilder builder, const PlacedColumn& column, const LogContent& content,
                std::size_t page_index, std::any& state)
        : PageBuilder(builder),
          column_(column),
          content_(content),
          page_index_(page_index),
          state_(state) {}
    const PlacedColumn& Column() const { return column_; }
    std::int32_t Left() const { return column_.x; }
    std::int32_t Right() const { return column_.x + column_.width; }
    const LogContent& Content() const { return content_; }
    std::size_t PageIndex() const { return page_index_; }
    std::any& State() const { return state_; }

  private:
    const PlacedColumn& column_;
    const LogContent& content_;
    std::size_t page_index_;
    std::any& state_;
};

// What a column's marks depend on across pages: its width and how the pages cut the depths.
struct ColumnFrame {
    const LogContent& content;
    std::int32_t width;
    std::int32_t scale;
    ScaledDepth page_depth;  // the depths a full page shows; 0: one page for the whole log
    const FontSizes& sizes;
    const TextMetrics& metrics;
};

// Labels that crowd each other: each wants its centre at `want`; those that must move further
// than their slack are drawn on a leader to their anchor, through a strip at the band's side.
struct LeaderLabel {
    std::int32_t anchor;     // the height the label belongs to
    std::int32_t want;       // its centre when it is not crowded
    std::int32_t slack = 0;  // how far it may move without a leader
    std::vector<std::u16string> lines;
    bool leader = false;  // on a leader wherever it goes: it is not where it belongs
};

enum class Align { Left, Centre, Right };

struct LabelBand {
    std::int32_t left;
    std::int32_t right;
    bool strip_right = false;  // the leaders' strip on the band's right side, else its left
    Align align = Align::Left;
    std::int32_t points;
    std::int32_t strip = kStrip;
    std::int32_t anchor_inset = 0;  // a leader's end from the band's edge, inside the strip
    // The width a label's lines may take.
    std::int32_t TextWidth() const { return right - left - strip - kInset; }
};

// Where a label goes: the top of its lines, and whether it is drawn on a leader.
struct LabelPlace {
    std::int32_t top;
    bool leader;
};

// The one placement of crowding labels: in the order of their anchors, none over another, as
// near their wants as the body allows (the least squares of their moves). A label that moved
// further than its slack, or that one of the rules would cross, goes on a leader. The places in
// the labels' own order; a label is as tall as its lines at `points`.
std::vector<LabelPlace> PlaceLabels(const PageBuilder& b, std::int32_t points,
                                    const std::vector<LeaderLabel>& labels,
                                    const std::vector<std::int32_t>& rules = {});

// From a label's box through the band's strip to its anchor at the band's edge.
void DrawLeader(PageBuilder& b, const LabelBand& band, const Box& box, std::int32_t anchor);

// Places the labels (PlaceLabels) and draws each one's lines in the band, by its alignment; then
// the band's rules across it at the heights given, broken where a label stands. The labels'
// boxes.
std::vector<Box> PlaceLeaderLabels(PageBuilder& b, const LabelBand& band,
                                   const std::vector<LeaderLabel>& labels,
                                   const std::vector<std::int32_t>& rules = {});

// A label of a boundary (a depth, an elevation, a thickness) sits just over its line; when the
// room over the line (from the boundary above) is too small for it, under the line on a leader.
// It stays on one line where the band holds it whole, the leaders' strip taken in.
LeaderLabel BoundaryLabel(const PageBuilder& b, const LabelBand& band, std::int32_t y,
                          std::int32_t room, const std::u16string& text);
// A label of an interval sits in its middle, and may move inside it without a leader; one
// taller than its interval goes under it, on a leader.
LeaderLabel IntervalLabel(const PageBuilder& b, const LabelBand& band, std::int32_t top,
                          std::int32_t bottom, const std::u16string& text);

// The depth a log must reach for `lines` lines of labels to stand under each other in a
// column's body: a log too short at its scale for its labels is drawn longer.
ScaledDepth LabelsReach(const ColumnFrame& frame, std::size_t lines, std::int32_t points);

// The declared total depth (総掘進長) when the layers run past it, and how the log names it.
std::optional<ScaledDepth> OverrunDepth(const LogContent& content);
std::u16string DeclaredDepthText(ScaledDepth depth);

// Texts over stretches in a band (土質区分, 色調, 相対密度・相対稠度, the add-on's column): each
// text in the middle of its stretch's part of the page, wrapped to the band, free to move inside
// it; one too thin for its text goes under it on a leader. A rule at each stretch's bottom (and
// at a top that the stretch above does not end at), and at the depths of the extra labels, which
// sit over their rules. The texts' boxes.
std::vector<Box> IntervalTexts(PageBuilder& b, const LabelBand& band,
                               const std::vector<IntervalValue>& stretches,
                               const std::vector<TextRow>& extra = {});
// IntervalTexts across a whole column, centred, with a strip for leaders at its left.
void IntervalColumn(ColumnMarks& c, const std::vector<IntervalValue>& stretches,
                    std::int32_t points, const std::vector<TextRow>& extra = {});
// The depth such a column needs for all its texts' lines under each other.
ScaledDepth IntervalsReach(const ColumnFrame& frame, const std::vector<IntervalValue>& stretches,
                           std::int32_t points);

// A standard penetration test's row as 標準貫入試験 prints it, a cell a sub-column: its depth,
// its three 10 cm steps (blank where the file has none) and its totals, each cell's lines.
std::vector<std::vector<std::u16string>> PenetrationRow(const PenetrationTest& test);
// N as the test gives it, past 50 too (50/15 is 100): the plot marks what lies past its edge.
std::int32_t TestN(const PenetrationTest& test);

// The columns' marks, each in a file of its own or of its group.
void DepthScaleMarks(ColumnMarks& c);
void ElevationMarks(ColumnMarks& c);
void ThicknessMarks(ColumnMarks& c);
void DepthMarks(ColumnMarks& c);
ScaledDepth BoundariesReach(const ColumnFrame& frame);
void SoilColumnMarks(ColumnMarks& c);
void SoilNameMarks(ColumnMarks& c);
ScaledDepth SoilNamesReach(const ColumnFrame& frame);
void ColourMarks(ColumnMarks& c);
ScaledDepth ColoursReach(const ColumnFrame& frame);
void DensityMarks(ColumnMarks& c);
ScaledDepth DensitiesReach(const ColumnFrame& frame);
void TextColumnMarks(ColumnMarks& c);
void NoteMarks(ColumnMarks& c);
ScaledDepth NotesReach(const ColumnFrame& frame);
void GroundwaterMarks(ColumnMarks& c);
ScaledDepth GroundwaterReach(const ColumnFrame& frame);
void PenetrationMarks(ColumnMarks& c);
ScaledDepth PenetrationReach(const ColumnFrame& frame);
// Its width: narrower in the rock form, beside the core columns.
std::int32_t PenetrationWidth(const LogContent& content, std::int32_t width);
void SampleMarks(ColumnMarks& c);
ScaledDepth SampleReach(const ColumnFrame& frame);
void LabTestMarks(ColumnMarks& c);
ScaledDepth LabTestsReach(const ColumnFrame& frame);

// The stretches a column of stretches shows: the rock form's core columns, 地質時代 and
// 地層岩体区分, from the type; none for a file drawn in the soil form.
const std::vector<IntervalValue>& ColumnStretches(const LogContent& content, HostColumnType type);
// The length of a bar of a value as the file writes it ("95", "12.5") on a scale whose full
// `full` is `width` long: at most the width; none for a value that is not a number.
std::optional<std::int32_t> BarLength(std::u16string_view value, std::int32_t full,
                                      std::int32_t width);
void CoreBarMarks(ColumnMarks& c);
void StretchTextMarks(ColumnMarks& c);
ScaledDepth StretchesReach(const ColumnFrame& frame, HostColumnType type);

// The velocity axis of PS検層: from 0 to `top`, a tick every `step`; the least step of 1, 2 or
// 5 times a power of ten whose ticks' labels (label_width of a value) stand apart in `width`,
// and the least multiple of it that reaches the largest velocity.
struct VelocityAxis {
    std::int32_t top;
    std::int32_t step;
};
VelocityAxis VelocityAxisFor(std::int32_t largest, std::int32_t width,
                             const std::function<std::int32_t(std::int32_t)>& label_width);
void VelocityMarks(ColumnMarks& c);
ScaledDepth VelocityReach(const ColumnFrame& frame);
void InSituMarks(ColumnMarks& c);
ScaledDepth InSituReach(const ColumnFrame& frame);
// A day of the drilling record as 掘進月日 prints it: month/day ("2017-11-10" is "11/10");
// a date without its day as it is.
std::u16string MonthDay(std::u16string_view date);
void DrillingMarks(ColumnMarks& c);
ScaledDepth DrillingReach(const ColumnFrame& frame);

}  // namespace lithonote::host
