#include "host/log/log_pages.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "common/depth.h"
#include "interface/drawing.h"
#include "platform/utf8.h"

namespace lithonote::host {
namespace {

constexpr std::int32_t kMargin = 1000;
constexpr std::int32_t kTitleLine = 700;
constexpr std::int32_t kHeaderHeight = 3000;  // room for a header of nine characters
constexpr std::int32_t kFooter = 600;         // the page number, below the log
constexpr std::int32_t kLegendGap = 800;
constexpr std::int32_t kMinimumMetres = 5;
constexpr ScaledDepth kMetre = 100000;
constexpr std::int32_t kUnitsPerPoint100 = 3528;  // 1/100 mm a point, times 100
constexpr std::int32_t kSmallestNotes = 2000;     // the notes narrow to this on a small paper
constexpr std::int32_t kNLabelWidth = 1100;       // the N column's labels, left of its plot
constexpr std::int32_t kPlotInset = 200;
constexpr std::int32_t kMostPlottedN = 50;
constexpr std::int32_t kSwatchWidth = 1000;
constexpr std::int32_t kSwatchHeight = 500;
constexpr std::int32_t kLegendRow = 700;
constexpr std::int32_t kSoilLegendWidth = 4000;

// The sizes of the host's own texts in points.
struct FontSizes {
    std::int32_t title, caption, scale, text, notes, cell;
};

constexpr FontSizes kSmallFonts{
    .title = 9, .caption = 7, .scale = 6, .text = 8, .notes = 6, .cell = 7};
constexpr FontSizes kLargeFonts{
    .title = 11, .caption = 9, .scale = 8, .text = 10, .notes = 8, .cell = 9};

std::int32_t TextHeight(std::int32_t points) {
    return points * kUnitsPerPoint100 / 100 * 6 / 5;
}

// A text whose centre is at y stays whole inside [top, bottom].
std::int32_t Within(std::int32_t y, std::int32_t points, std::int32_t top, std::int32_t bottom) {
    const std::int32_t half = TextHeight(points) / 2;
    return std::max(top + half, std::min(y, bottom - half));
}

std::u16string Decimal(std::int64_t value) {
    return platform::FromUtf8(std::to_string(value));
}

std::u16string DepthText(ScaledDepth depth) {
    return TDepth(static_cast<std::int32_t>(depth)).GetText();
}

// The add-on's column goes after the host column of the insertion position's type, or last.
std::vector<PlacedColumn> PlaceColumns(const LogContent& content, bool host_data,
                                       std::int32_t notes_width) {
    std::vector<PlacedColumn> columns;
    std::int32_t x = kMargin;
    bool inserted = false;
    const auto add = [&](std::int32_t width, const std::u16string& caption,
                         std::optional<HostColumnType> type) {
        columns.push_back({x, width, caption, type});
        x += width;
    };
    for (const auto& column : LogColumns()) {
        if (column.host_data_only && !host_data) {
            continue;
        }
        add(column.type == HostColumnType::Notes ? notes_width : column.width, column.caption,
            column.type);
        if (!inserted && static_cast<std::int32_t>(column.type) == content.insert_position) {
            add(content.text_width, content.text_caption, std::nullopt);
            inserted = true;
        }
    }
    if (!inserted) {
        add(content.text_width, content.text_caption, std::nullopt);
    }
    return columns;
}

std::int32_t NotesWidth() {
    for (const auto& column : LogColumns()) {
        if (column.type == HostColumnType::Notes) {
            return column.width;
        }
    }
    return kSmallestNotes;
}

// A note's text broken into lines that fit the width: at its own line breaks, then wherever
// the next character would run over.
std::vector<std::u16string> WrapText(const std::u16string& text, std::int32_t width,
                                     std::int32_t points, const TextMeasure& measure) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(u'\n', start), text.size());
        std::u16string line;
        for (std::size_t i = start; i < end; ++i) {
            const bool pair = i + 1 < end && text[i] >= 0xD800 && text[i] < 0xDC00;
            const std::u16string next = text.substr(i, pair ? 2 : 1);
            // A closing mark stays with the text before it, as Japanese setting does.
            const bool closing = std::u16string_view(u"。、，．）」』・ー").find(next[0]) !=
                                 std::u16string_view::npos;
            if (!line.empty() && !closing && measure(line + next, points) > width) {
                lines.push_back(line);
                line.clear();
            }
            line += next;
            i += pair ? 1 : 0;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Builds the marks of one page.
class PageBuilder {
  public:
    PageBuilder(const LogPages& log, LogPage& page, const FontSizes& sizes)
        : log_(log), page_(page), sizes_(sizes) {}

    std::int32_t Y(ScaledDepth depth) const { return log_.YOf(depth, page_.top); }
    // A boundary at the page's end is drawn on it; a point there, on the next.
    bool Shows(ScaledDepth depth) const { return depth > page_.top && depth <= page_.bottom; }
    bool Covers(ScaledDepth depth) const { return depth >= page_.top && depth < page_.bottom; }
    // The part of [top, bottom) on the page, in page heights; empty when none.
    std::optional<std::pair<std::int32_t, std::int32_t>> Span(ScaledDepth top,
                                                              ScaledDepth bottom) const {
        const ScaledDepth a = std::max(top, page_.top);
        const ScaledDepth b = std::min(bottom, page_.bottom);
        if (b <= a) {
            return std::nullopt;
        }
        return std::pair{Y(a), Y(b)};
    }
    std::int32_t BodyTop() const { return log_.body_top; }
    std::int32_t BodyBottom() const { return page_.body_bottom; }

    void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
        page_.marks.push_back({MarkKind::Line, x1, y1, x2, y2});
    }
    void Across(const PlacedColumn& column, std::int32_t y) {
        Line(column.x, y, column.x + column.width, y);
    }
    void Text(std::int32_t x, std::int32_t y, std::int32_t anchor, std::int32_t points,
              std::u16string text, bool bold = false) {
        page_.marks.push_back({MarkKind::Text, x, y, 0, 0, std::move(text), anchor, points, bold});
    }
    // A one-line text centred at y, kept whole inside the body.
    void BodyText(std::int32_t x, std::int32_t y, std::int32_t anchor, std::int32_t points,
                  std::u16string text) {
        Text(x, Within(y, points, BodyTop(), BodyBottom()), anchor, points, std::move(text));
    }
    void CellText(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t anchor,
                  std::int32_t points, std::u16string text, bool bold = false) {
        page_.marks.push_back(
            {MarkKind::CellText, x, y, width, 0, std::move(text), anchor, points, bold});
    }
    void Add(LogMark mark) { page_.marks.push_back(std::move(mark)); }

    const FontSizes& Sizes() const { return sizes_; }

  private:
    const LogPages& log_;
    LogPage& page_;
    const FontSizes& sizes_;
};

// 標尺: a tick every half step, the whole steps labelled. The page's first depth is labelled
// too (below its tick), so that each page shows where it carries on from.
void DepthScaleMarks(PageBuilder& b, const PlacedColumn& column, ScaledDepth top,
                     ScaledDepth bottom, std::int32_t scale) {
    ScaledDepth step = kMetre;
    for (const ScaledDepth metres : {1, 2, 5, 10, 20, 50, 100, 200, 500}) {
        step = metres * kMetre;
        if (step / scale >= 400) {
            break;
        }
    }
    const ScaledDepth half = step / 2;
    const std::int32_t right = column.x + column.width;
    const std::int32_t points = b.Sizes().scale;
    for (ScaledDepth depth = (top / half + 1) * half; depth < bottom; depth += half) {
        const std::int32_t y = b.Y(depth);
        const bool whole = depth % step == 0;
        b.Line(right - (whole ? 300 : 150), y, right, y);
        if (whole) {
            b.BodyText(column.x + 150, y - 100, kAnchorMiddleLeft, points, Decimal(depth / kMetre));
        }
    }
    if (top > 0) {
        b.BodyText(column.x + 150, b.Y(top), kAnchorMiddleLeft, points,
                   top % kMetre == 0 ? Decimal(top / kMetre) : DepthText(top));
    }
}

// 深度: the bottom depth of each layer, or of each of the add-on's rows when there are none.
void DepthMarks(PageBuilder& b, const PlacedColumn& column, const LogContent& content) {
    std::vector<ScaledDepth> depths;
    for (const auto& layer : content.host.layers) {
        depths.push_back(layer.bottom);
    }
    if (depths.empty()) {
        for (const auto& row : content.text_rows) {
            depths.push_back(row.depth);
        }
    }
    for (const ScaledDepth depth : depths) {
        if (b.Shows(depth)) {
            b.BodyText(column.x + 100, b.Y(depth) - 100, kAnchorMiddleLeft, b.Sizes().scale,
                       DepthText(depth));
        }
    }
}

// 柱状図: the layers filled by their groups; without layers, the add-on's row boundaries.
void SoilColumnMarks(PageBuilder& b, const PlacedColumn& column, const LogContent& content) {
    ScaledDepth top = 0;
    for (const auto& layer : content.host.layers) {
        if (const auto span = b.Span(top, layer.bottom)) {
            b.Add({MarkKind::Pattern,
                   column.x,
                   span->first,
                   column.x + column.width,
                   span->second,
                   {},
                   0,
                   0,
                   false,
                   layer.group});
        }
        if (b.Shows(layer.bottom)) {
            b.Across(column, b.Y(layer.bottom));
        }
        top = std::max(top, layer.bottom);
    }
    if (content.host.layers.empty()) {
        for (const auto& row : content.text_rows) {
            if (b.Shows(row.depth)) {
                b.Across(column, b.Y(row.depth));
            }
        }
    }
}

// Texts of depth intervals (the layers' names, the add-on's rows): each in the middle of its
// part of the page, a line at its bottom.
void IntervalTextMarks(PageBuilder& b, const PlacedColumn& column, const std::vector<TextRow>& rows,
                       std::int32_t points) {
    ScaledDepth top = 0;
    for (const auto& row : rows) {
        if (const auto span = b.Span(top, row.depth)) {
            const std::int32_t y =
                Within((span->first + span->second) / 2, points, b.BodyTop(), b.BodyBottom());
            b.CellText(column.x + column.width / 2, y, column.width, kAnchorMiddleCentre, points,
                       row.text);
        }
        if (b.Shows(row.depth)) {
            b.Across(column, b.Y(row.depth));
        }
        top = std::max(top, row.depth);
    }
}

// 土質名: each layer's name.
void SoilNameMarks(PageBuilder& b, const PlacedColumn& column, const LogContent& content) {
    std::vector<TextRow> names;
    for (const auto& layer : content.host.layers) {
        names.push_back({layer.bottom, layer.name});
    }
    IntervalTextMarks(b, column, names, b.Sizes().cell);
}

// 孔内水位: a line on each level with its depth above it and the day it was measured under it;
// levels close together keep their texts apart, each under the one above, and a level whose
// text had to go under it has no line, which would strike through the texts. A level above the
// ground (artesian) is marked at the log's top with its negative depth: the log does not reach
// up into the air for it, so its pages stay as the paper cuts them.
void GroundwaterMarks(PageBuilder& b, const PlacedColumn& column, const LogContent& content) {
    const std::int32_t points = b.Sizes().scale;
    const std::int32_t height = TextHeight(points);
    auto levels = content.host.water;
    std::stable_sort(levels.begin(), levels.end(),
                     [](const auto& a, const auto& c) { return a.depth < c.depth; });
    std::int32_t free = b.BodyTop();
    for (const auto& level : levels) {
        const ScaledDepth at = std::max<ScaledDepth>(level.depth, 0);
        if (!b.Covers(at)) {
            continue;
        }
        const std::int32_t y = b.Y(at);
        const std::int32_t above = Within(std::max(y - height / 2, free + height / 2), points,
                                          b.BodyTop(), b.BodyBottom());
        if (above + height / 2 <= y) {
            b.Line(column.x + 100, y, column.x + column.width - 100, y);
        }
        std::u16string mark(u"▽");
        mark += DepthText(level.depth);
        b.Text(column.x + 100, above, kAnchorMiddleLeft, points, std::move(mark));
        free = above + height / 2;
        if (!level.date.empty()) {
            const std::int32_t below =
                Within(free + height / 2, points, b.BodyTop(), b.BodyBottom());
            b.CellText(column.x + column.width / 2, below, column.width, kAnchorMiddleCentre,
                       points, level.date);
            free = below + height / 2;
        }
    }
}

// N値: each test's blow count at its depth, and N plotted from 0 to 50, the points of a page
// joined.
void NValueMarks(PageBuilder& b, const PlacedColumn& column, const LogContent& content) {
    const std::int32_t plot_left = column.x + kNLabelWidth + kPlotInset;
    const std::int32_t plot_width = column.width - kNLabelWidth - 2 * kPlotInset;
    b.Line(column.x + kNLabelWidth, b.BodyTop(), column.x + kNLabelWidth, b.BodyBottom());
    for (std::int32_t n = 0; n <= kMostPlottedN; n += 10) {
        const std::int32_t x = plot_left + n * plot_width / kMostPlottedN;
        b.Line(x, b.BodyTop(), x, b.BodyBottom());
    }
    std::optional<std::pair<std::int32_t, std::int32_t>> previous;
    for (const auto& test : content.host.tests) {
        if (!b.Covers(test.depth)) {
            continue;
        }
        const std::int32_t y = b.Y(test.depth);
        b.BodyText(column.x + 100, y, kAnchorMiddleLeft, b.Sizes().scale, NLabel(test));
        const std::int32_t x = plot_left + PlottedN(test) * plot_width / kMostPlottedN;
        b.Add({MarkKind::Dot, x, y});
        if (previous) {
            b.Line(previous->first, previous->second, x, y);
        }
        previous = std::pair{x, y};
    }
}

// 記事: each note from its top depth down, wrapped to the column; a note longer than its
// interval runs on below it, and a line that would cross the page's end starts the next page.
// The notes' lines are placed once for the whole log, so that pages agree.
struct NoteLine {
    std::size_t page;
    std::int32_t y;  // the line's top on its page
    std::u16string text;
};

std::vector<NoteLine> PlaceNoteLines(const LogPages& log, const LogContent& content,
                                     const PlacedColumn& column, std::int32_t points,
                                     const TextMeasure& measure) {
    std::vector<NoteLine> placed;
    const std::int32_t height = TextHeight(points);
    std::size_t page = 0;
    std::int32_t cursor = log.body_top;  // on page `page`
    for (const auto& note : content.host.notes) {
        // The page that shows the note's top.
        std::size_t start = 0;
        while (start + 1 < log.pages.size() && note.top >= log.pages[start].bottom) {
            ++start;
        }
        if (start > page) {
            page = start;
            cursor = log.body_top;
        }
        cursor = std::max(cursor, log.YOf(note.top, log.pages[page].top) + 60);
        for (auto& line : WrapText(note.text, column.width - 200, points, measure)) {
            if (cursor + height > log.pages[page].body_bottom && page + 1 < log.pages.size() &&
                log.pages[page + 1].bottom > log.pages[page + 1].top) {
                ++page;
                cursor = log.body_top + 60;
            }
            placed.push_back({page, cursor, std::move(line)});
            cursor += height;
        }
    }
    return placed;
}

void NoteMarks(PageBuilder& b, const PlacedColumn& column, const LogContent& content,
               const std::vector<NoteLine>& lines, std::size_t page) {
    // A note that ran on past its interval keeps its text clear of the boundary under it.
    const std::int32_t height = TextHeight(b.Sizes().notes);
    const auto crosses_text = [&](std::int32_t y) {
        return std::any_of(lines.begin(), lines.end(), [&](const NoteLine& line) {
            return line.page == page && line.y < y && y < line.y + height;
        });
    };
    for (const auto& note : content.host.notes) {
        if (b.Shows(note.bottom) && !crosses_text(b.Y(note.bottom))) {
            b.Across(column, b.Y(note.bottom));
        }
    }
    for (const auto& line : lines) {
        if (line.page == page) {
            b.Text(column.x + 100, line.y, kAnchorTopLeft, b.Sizes().notes, line.text);
        }
    }
}

// The add-on's column: each row's text.
void TextColumnMarks(PageBuilder& b, const PlacedColumn& column, const LogContent& content) {
    IntervalTextMarks(b, column, content.text_rows, b.Sizes().text);
}

// The title block: the title, and the boring's name, site and date where the file has them.
std::vector<std::u16string> TitleLines(const LogContent& content, const PageSettings& settings) {
    std::vector<std::u16string> lines{content.title};
    std::u16string details;
    const auto add = [&](const std::u16string& label, const std::u16string& value) {
        if (!value.empty()) {
            details += (details.empty() ? u"" : u"　　") + label + value;
        }
    };
    const auto& title = content.host.title;
    add(u"ボーリング名: ", title.boring_name);
    add(u"調査位置: ", title.site);
    add(u"調査期間: ", title.date);
    if (settings.paper) {
        std::u16string scale(u"1:");
        scale += Decimal(settings.scale);
        add(u"縮尺: ", scale);
    }
    if (!details.empty()) {
        lines.push_back(details);
    }
    return lines;
}

void FrameMarks(PageBuilder& b, const LogPages& log, const std::vector<std::u16string>& title,
                std::size_t page, const PageSettings& settings) {
    const auto& sizes = b.Sizes();
    for (std::size_t i = 0; i < title.size(); ++i) {
        b.Text(kMargin, kMargin + static_cast<std::int32_t>(i) * kTitleLine, kAnchorTopLeft,
               i == 0 ? sizes.title : sizes.scale + 1, title[i], i == 0);
    }
    if (settings.paper) {
        b.CellText(log.width / 2, log.height - kMargin / 2, log.width, kAnchorMiddleCentre,
                   sizes.scale + 1,
                   Decimal(static_cast<std::int64_t>(page) + 1) + u" / " +
                       Decimal(static_cast<std::int64_t>(log.pages.size())));
    }
    if (log.pages[page].bottom <= log.pages[page].top && page > 0) {
        return;  // a page of legends only
    }
    const std::int32_t log_right = log.columns.back().x + log.columns.back().width;
    for (const auto& column : log.columns) {
        b.Add({MarkKind::Frame, column.x, log.header_top, column.x + column.width, b.BodyBottom()});
        if (!column.type) {
            continue;  // the viewer draws its own header
        }
        b.CellText(column.x + column.width / 2, log.header_top + kHeaderHeight / 2, column.width,
                   kAnchorMiddleCentre, sizes.caption, column.caption, true);
        if (*column.type == HostColumnType::NValue) {
            const std::int32_t plot_left = column.x + kNLabelWidth + kPlotInset;
            const std::int32_t plot_width = column.width - kNLabelWidth - 2 * kPlotInset;
            for (std::int32_t n = 0; n <= kMostPlottedN; n += 10) {
                b.Text(plot_left + n * plot_width / kMostPlottedN, log.body_top - 250,
                       kAnchorMiddleCentre, sizes.scale, Decimal(n));
            }
            b.CellText(column.x + kNLabelWidth / 2, log.body_top - 250, kNLabelWidth,
                       kAnchorMiddleCentre, sizes.scale, u"打撃回数");
        }
    }
    b.Line(kMargin, log.body_top, log_right, log.body_top);
}

// The groups that appear in the log, in the order of their captions.
std::vector<LogPattern> GroupsOf(const LogContent& content) {
    std::array<bool, kLogPatternCount> present{};
    for (const auto& layer : content.host.layers) {
        present[static_cast<std::size_t>(layer.group)] = true;
    }
    std::vector<LogPattern> groups;
    for (std::size_t group = 0; group < present.size(); ++group) {
        if (present[group]) {
            groups.push_back(static_cast<LogPattern>(group));
        }
    }
    return groups;
}

void Swatch(PageBuilder& b, LogPattern group, std::int32_t x, std::int32_t y) {
    LogMark fill{MarkKind::Pattern, x, y, x + kSwatchWidth, y + kSwatchHeight};
    fill.group = group;
    b.Add(fill);
    b.Add({MarkKind::Frame, x, y, x + kSwatchWidth, y + kSwatchHeight});
}

// The soil legend of a single page: a list under the viewer's legend, beside the log.
void SoilLegendList(PageBuilder& b, const std::vector<LogPattern>& groups, std::int32_t x,
                    std::int32_t y) {
    b.Text(x, y, kAnchorTopLeft, b.Sizes().caption, u"土質凡例", true);
    for (const LogPattern group : groups) {
        y += kLegendRow;
        Swatch(b, group, x, y);
        b.Text(x + kSwatchWidth + 200, y + kSwatchHeight / 2, kAnchorMiddleLeft, b.Sizes().cell,
               LogPatternCaption(group));
    }
}

// The soil legend of a paper page: one row at its foot, over the page number.
void SoilLegendRow(PageBuilder& b, const std::vector<LogPattern>& groups, std::int32_t y,
                   const TextMeasure& measure) {
    const std::int32_t points = b.Sizes().cell;
    const std::u16string caption = u"土質凡例";
    b.Text(kMargin, y + kSwatchHeight / 2, kAnchorMiddleLeft, points, caption, true);
    std::int32_t x = kMargin + measure(caption, points) + 400;
    for (const LogPattern group : groups) {
        Swatch(b, group, x, y);
        const std::u16string label = LogPatternCaption(group);
        b.Text(x + kSwatchWidth + 150, y + kSwatchHeight / 2, kAnchorMiddleLeft, points, label);
        x += kSwatchWidth + 150 + measure(label, points) + 500;
    }
}

void ColumnMarks(PageBuilder& b, const PlacedColumn& column, const LogContent& content,
                 const LogPage& page, std::size_t index, const std::vector<NoteLine>& note_lines,
                 std::int32_t scale) {
    if (!column.type) {
        TextColumnMarks(b, column, content);
        return;
    }
    switch (*column.type) {
        case HostColumnType::DepthScale:
            DepthScaleMarks(b, column, page.top, page.bottom, scale);
            break;
        case HostColumnType::Depth:
            DepthMarks(b, column, content);
            break;
        case HostColumnType::SoilColumn:
            SoilColumnMarks(b, column, content);
            break;
        case HostColumnType::SoilName:
            SoilNameMarks(b, column, content);
            break;
        case HostColumnType::Groundwater:
            GroundwaterMarks(b, column, content);
            break;
        case HostColumnType::Notes:
            NoteMarks(b, column, content, note_lines, index);
            break;
        case HostColumnType::NValue:
            NValueMarks(b, column, content);
            break;
    }
}

std::int32_t RightOf(const std::vector<PlacedColumn>& columns) {
    return columns.back().x + columns.back().width;
}

// The columns; on paper, the notes take the width the viewer's legend does not, or give up
// what the paper lacks.
std::vector<PlacedColumn> FitColumns(const LogContent& content, const PageSettings& settings,
                                     bool& legend_beside) {
    const bool host_data = content.host.HasLog();
    auto columns = PlaceColumns(content, host_data, NotesWidth());
    const std::int32_t legend_width = content.viewer_legend ? content.viewer_legend_width : 0;
    legend_beside = !settings.paper ||
                    RightOf(columns) + kLegendGap + legend_width + kMargin <= settings.paper->width;
    if (legend_beside || !host_data) {
        return columns;
    }
    const std::int32_t room = settings.paper->width - kMargin - RightOf(columns);
    columns = PlaceColumns(content, host_data, std::max(kSmallestNotes, NotesWidth() + room));
    if (RightOf(columns) + kMargin > settings.paper->width) {
        throw std::runtime_error("the log is " + std::to_string(RightOf(columns) / 100) +
                                 " mm wide and does not fit the paper: choose landscape or A3");
    }
    return columns;
}

// The depths each page shows: the whole log on one page without paper, else as many whole
// metres as the paper's body holds at the scale.
void PlacePages(LogPages& log, const PageSettings& settings, ScaledDepth end, std::int32_t foot) {
    if (!settings.paper) {
        log.pages.push_back({0, end, log.YOf(end, 0), {}, false});
        return;
    }
    const std::int32_t body_room = log.height - kMargin - foot - log.body_top;
    const ScaledDepth metres_per_page =
        static_cast<ScaledDepth>(std::max(body_room, 0)) * settings.scale / kMetre;
    if (metres_per_page < 1) {
        throw std::runtime_error("a page of this paper holds less than a metre at 1:" +
                                 std::to_string(settings.scale));
    }
    for (ScaledDepth top = 0; top < end; top += metres_per_page * kMetre) {
        const ScaledDepth bottom = std::min(end, top + metres_per_page * kMetre);
        log.pages.push_back({top, bottom, log.YOf(bottom, top), {}, false});
    }
}

// The viewer's legend: beside the log on the first page when it fits, else under the log's
// end on the last page, else on a page of its own (left out when the add-on's column is empty).
// The page it is on.
std::size_t PlaceViewerLegend(LogPages& log, const LogContent& content, bool beside,
                              std::int32_t foot) {
    log.legend_x = RightOf(log.columns) + kLegendGap;
    log.legend_y = log.header_top;
    std::size_t page = 0;
    if (!beside && content.viewer_legend) {
        page = log.pages.size() - 1;
        log.legend_x = kMargin;
        log.legend_y = log.pages.back().body_bottom + kLegendGap;
        if (log.legend_y + content.viewer_legend_height > log.height - kMargin - foot) {
            if (content.text_rows.empty()) {
                return page;  // an empty column's legend is not worth a page
            }
            const ScaledDepth end = log.pages.back().bottom;
            log.pages.push_back({end, end, log.body_top, {}, false});
            ++page;
            log.legend_y = log.header_top;
        }
    }
    log.pages[page].viewer_legend = content.viewer_legend;
    return page;
}

}  // namespace

const PlacedColumn& LogPages::TextColumn() const {
    return *std::find_if(columns.begin(), columns.end(),
                         [](const PlacedColumn& column) { return !column.type; });
}

std::int32_t LogPages::YOf(ScaledDepth depth, ScaledDepth top) const {
    return body_top + static_cast<std::int32_t>((depth - top) / scale);
}

LogPages LayOutLog(const LogContent& content, const PageSettings& settings,
                   const TextMeasure& measure) {
    if (settings.scale <= 0 || settings.scale > 100000) {
        throw std::invalid_argument("the scale is 1:N with N from 1 to 100000");
    }
    const FontSizes& sizes = settings.large_layout ? kLargeFonts : kSmallFonts;
    const auto title = TitleLines(content, settings);
    const auto groups = GroupsOf(content);

    LogPages log{};
    log.scale = settings.scale;
    bool legend_beside = true;
    log.columns = FitColumns(content, settings, legend_beside);
    log.header_top = kMargin + static_cast<std::int32_t>(title.size()) * kTitleLine;
    log.body_top = log.header_top + kHeaderHeight;

    ScaledDepth deepest = content.host.Deepest();
    for (const auto& row : content.text_rows) {
        deepest = std::max(deepest, row.depth);
    }
    const ScaledDepth end = std::max<ScaledDepth>(kMinimumMetres, deepest / kMetre + 1) * kMetre;
    const std::int32_t viewer_legend_height =
        content.viewer_legend ? content.viewer_legend_height + kLegendGap : 0;
    const std::int32_t soil_list_height =
        groups.empty() ? 0 : static_cast<std::int32_t>(groups.size() + 1) * kLegendRow;
    // On paper the soil legend is a row at each page's foot, over the page number.
    const std::int32_t foot = kFooter + (groups.empty() ? 0 : kLegendRow + 200);
    if (settings.paper) {
        log.width = settings.paper->width;
        log.height = settings.paper->height;
    } else {
        const std::int32_t legend_width =
            std::max(content.viewer_legend ? content.viewer_legend_width : 0,
                     groups.empty() ? 0 : kSoilLegendWidth);
        log.width =
            RightOf(log.columns) + (legend_width > 0 ? kLegendGap + legend_width : 0) + kMargin;
        log.height =
            std::max(log.YOf(end, 0), log.header_top + viewer_legend_height + soil_list_height) +
            kMargin;
    }
    PlacePages(log, settings, end, foot);
    const std::size_t legend_page = PlaceViewerLegend(log, content, legend_beside, foot);

    const auto notes_column = std::find_if(
        log.columns.begin(), log.columns.end(),
        [](const PlacedColumn& column) { return column.type == HostColumnType::Notes; });
    const auto note_lines = PlaceNoteLines(log, content, *notes_column, sizes.notes, measure);
    for (std::size_t index = 0; index < log.pages.size(); ++index) {
        LogPage& page = log.pages[index];
        PageBuilder b(log, page, sizes);
        FrameMarks(b, log, title, index, settings);
        if (page.bottom > page.top || index == 0) {
            for (const auto& column : log.columns) {
                ColumnMarks(b, column, content, page, index, note_lines, settings.scale);
            }
        }
        if (groups.empty()) {
            continue;
        }
        if (settings.paper) {
            SoilLegendRow(b, groups, log.height - kMargin - foot + 100, measure);
        } else if (index == legend_page) {
            SoilLegendList(b, groups, log.legend_x, log.legend_y + viewer_legend_height);
        }
    }
    return log;
}

}  // namespace lithonote::host
