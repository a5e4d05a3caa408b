#include "host/log/log_pages.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "host/log/log_frame.h"
#include "host/log/log_legend.h"
#include "host/log/log_marks.h"

namespace lithonote::host {
namespace {

constexpr std::int32_t kFootGap = 400;  // between the log and the soil legend under it
constexpr std::int32_t kLegendGap = 800;
constexpr std::int32_t kMinimumMetres = 5;
constexpr std::int32_t kSmallestNotes = 2000;  // the notes narrow to this on a small paper
constexpr std::int32_t kWidest = 3;            // a column widens to this many times its width
constexpr std::int32_t kNarrowest = 75;        // % of its width a column narrows to at most
constexpr std::int32_t kSoilListWidth = 4000;  // the soil legend beside a tall page's log

constexpr FontSizes kSmallFonts{
    .title = 11, .caption = 7, .scale = 7, .text = 8, .notes = 7, .cell = 7, .corner = 7};
constexpr FontSizes kLargeFonts{
    .title = 13, .caption = 9, .scale = 8, .text = 10, .notes = 8, .cell = 9, .corner = 7};

// A column of the log: a host column's descriptor, or null for the viewer's text column.
using Chosen = const ColumnDescriptor*;

std::size_t LogIndex(HostColumnType type) {
    const auto& columns = LogColumns();
    return static_cast<std::size_t>(FindColumn(type) - columns.data());
}

// The viewer's column goes after the column of its insertion position's type; when that one is
// not drawn, where it would have been, and after the last for a type the log does not know.
void InsertTextColumn(std::vector<Chosen>& chosen, std::int32_t insert_position) {
    const ColumnDescriptor* after = FindColumn(static_cast<HostColumnType>(insert_position));
    if (after == nullptr) {
        chosen.push_back(nullptr);
        return;
    }
    auto place = chosen.begin();
    std::size_t best = 0;
    for (auto it = chosen.begin(); it != chosen.end(); ++it) {
        const std::size_t index = LogIndex((*it)->type);
        if (index <= LogIndex(after->type) && (place == chosen.begin() || index >= best)) {
            place = it + 1;
            best = index;
        }
    }
    chosen.insert(place, nullptr);
}

// The columns drawn: those chosen (all, in log order, unless --columns says) that have data.
std::vector<Chosen> ChooseColumns(const LogContent& content, const PageSettings& settings) {
    std::vector<ColumnChoice> choices;
    if (settings.columns) {
        choices = *settings.columns;
    } else {
        for (const auto& column : LogColumns()) {
            choices.emplace_back(column.type);
        }
    }
    const bool text = !content.text_rows.empty();
    const bool text_placed =
        std::find(choices.begin(), choices.end(), std::nullopt) != choices.end();
    std::vector<Chosen> chosen;
    for (const auto& choice : choices) {
        const ColumnDescriptor* descriptor = choice ? FindColumn(*choice) : nullptr;
        const bool has_data = descriptor != nullptr ? descriptor->has_data(content) : text;
        if (has_data && std::find(chosen.begin(), chosen.end(), descriptor) == chosen.end()) {
            chosen.push_back(descriptor);
        }
    }
    if (text && !text_placed) {
        InsertTextColumn(chosen, content.insert_position);
    }
    if (chosen.empty()) {
        throw std::runtime_error("none of the columns chosen has anything to draw");
    }
    return chosen;
}

std::int32_t BaseWidth(Chosen column, const LogContent& content) {
    if (column == nullptr) {
        return content.text_width;
    }
    return column->width_of != nullptr ? column->width_of(content, column->width) : column->width;
}

bool IsNotes(Chosen column) {
    return column != nullptr && column->type == HostColumnType::Notes;
}

std::int32_t LimitOf(Chosen column, const LogContent& content) {
    return IsNotes(column) ? std::numeric_limits<std::int32_t>::max()
                           : BaseWidth(column, content) * kWidest;
}

// Gives what a wider paper has to spare to the columns by their shares, none wider than its
// limit (the notes have none, and take what the shares' fractions leave); what is left.
std::int32_t ShareOut(std::vector<std::int32_t>& widths, const std::vector<Chosen>& chosen,
                      const LogContent& content, std::int32_t spare) {
    for (bool grew = spare > 0; grew;) {
        grew = false;
        std::int32_t shares = 0;
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            const bool open = chosen[i] != nullptr && widths[i] < LimitOf(chosen[i], content);
            shares += open ? chosen[i]->share : 0;
        }
        const std::int32_t given = spare;
        for (std::size_t i = 0; i < chosen.size() && shares > 0; ++i) {
            if (chosen[i] == nullptr) {
                continue;
            }
            const std::int32_t more = std::min(given * chosen[i]->share / shares,
                                               LimitOf(chosen[i], content) - widths[i]);
            widths[i] += std::max(more, 0);
            spare -= std::max(more, 0);
            grew = grew || more > 0;
        }
    }
    const auto notes = std::find_if(chosen.begin(), chosen.end(), IsNotes);
    if (notes != chosen.end() && spare > 0) {
        widths[static_cast<std::size_t>(notes - chosen.begin())] += spare;
        spare = 0;
    }
    return spare;
}

// Takes up to `lack` from the columns other than the notes, each giving in proportion to what it
// may give: down to kNarrowest of its width, where its texts still fit on a line or two (a
// narrow paper holding every column of the form). What it took.
std::int32_t Narrow(std::vector<std::int32_t>& widths, const std::vector<Chosen>& chosen,
                    std::int32_t lack) {
    std::int64_t can = 0;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        can += IsNotes(chosen[i]) ? 0 : widths[i] - widths[i] * kNarrowest / 100;
    }
    const std::int64_t take = std::min<std::int64_t>(lack, can);
    std::int64_t taken = 0;
    for (std::size_t i = 0; i < chosen.size() && can > 0; ++i) {
        if (!IsNotes(chosen[i])) {
            const std::int64_t give = widths[i] - widths[i] * kNarrowest / 100;
            const auto less = static_cast<std::int32_t>((take * give + can - 1) / can);
            const auto applied =
                static_cast<std::int32_t>(std::min<std::int64_t>(less, take - taken));
            widths[i] -= applied;
            taken += applied;
        }
    }
    return static_cast<std::int32_t>(taken);
}

// The columns' widths on paper `room` wide (none: their own); a narrower paper takes what it
// lacks from the notes, down to their least, then from every other column alike.
std::vector<std::int32_t> Widths(const std::vector<Chosen>& chosen, const LogContent& content,
                                 std::int32_t room) {
    std::vector<std::int32_t> widths;
    std::int32_t used = 0;
    for (const Chosen column : chosen) {
        widths.push_back(BaseWidth(column, content));
        used += widths.back();
    }
    if (room == 0) {
        return widths;
    }
    std::int32_t spare = ShareOut(widths, chosen, content, room - used);
    const auto notes = std::find_if(chosen.begin(), chosen.end(), IsNotes);
    if (notes != chosen.end() && spare < 0) {
        std::int32_t& width = widths[static_cast<std::size_t>(notes - chosen.begin())];
        const std::int32_t less = std::min(-spare, width - kSmallestNotes);
        width -= less;
        spare += less;
    }
    if (spare < 0) {
        spare += Narrow(widths, chosen, -spare);
    }
    if (spare < 0) {
        throw std::runtime_error("the log is " + std::to_string((room - spare) / 100) +
                                 " mm wide and does not fit the paper: choose landscape or A3");
    }
    return widths;
}

std::vector<PlacedColumn> PlaceColumns(const std::vector<Chosen>& chosen, const LogContent& content,
                                       std::int32_t room) {
    const auto widths = Widths(chosen, content, room);
    std::vector<PlacedColumn> columns;
    std::int32_t x = kMargin;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        if (chosen[i] != nullptr) {
            columns.push_back({x, widths[i], std::u16string(chosen[i]->caption), chosen[i]->type});
        } else {
            columns.push_back({x, widths[i], content.text_caption, std::nullopt});
        }
        x += widths[i];
    }
    return columns;
}

// Unless --columns chose them, the columns that give way are left out where the paper is too
// narrow for every column.
std::vector<PlacedColumn> PlaceColumnsGivingWay(std::vector<Chosen> chosen,
                                                const LogContent& content,
                                                const PageSettings& settings, std::int32_t room) {
    try {
        return PlaceColumns(chosen, content, room);
    } catch (const std::runtime_error&) {
        const auto gives_way = [](Chosen column) { return column != nullptr && column->gives_way; };
        if (settings.columns || std::none_of(chosen.begin(), chosen.end(), gives_way)) {
            throw;
        }
        chosen.erase(std::remove_if(chosen.begin(), chosen.end(), gives_way), chosen.end());
        return PlaceColumns(chosen, content, room);
    }
}

std::int32_t RightOf(const std::vector<PlacedColumn>& columns) {
    return columns.back().x + columns.back().width;
}

}  // namespace

namespace {

struct Layout {
    const LogContent& content;
    const PageSettings& settings;
    const FontSizes& sizes;
    const TextMetrics& metrics;
    std::vector<LogPattern> groups;
    HeaderBlock header{};
    LegendRows legend_rows{};
    std::int32_t foot = 0;  // the soil legend under the log (the page number is in the margin)
};

// The deepest the log must show: the data, and the notes running on past it.
ScaledDepth EndOf(const Layout& layout, const LogPages& log) {
    ScaledDepth deepest = layout.content.host.Deepest();
    for (const auto& row : layout.content.text_rows) {
        deepest = std::max(deepest, row.depth);
    }
    ScaledDepth end = std::max<ScaledDepth>(kMinimumMetres, deepest / kMetre + 1) * kMetre;
    for (const auto& column : log.columns) {
        const ColumnDescriptor* descriptor = column.type ? FindColumn(*column.type) : nullptr;
        if (descriptor != nullptr && descriptor->reach != nullptr) {
            const ScaledDepth reach =
                descriptor->reach({layout.content, column.width, log.scale, log.page_depth,
                                   layout.sizes, layout.metrics});
            end = std::max(end, (reach + kMetre - 1) / kMetre * kMetre);
        }
    }
    return end;
}

// The depths a full page shows: as many whole metres as the paper's body holds at the scale.
ScaledDepth PageDepth(const LogPages& log, std::int32_t foot) {
    const std::int32_t body_room = log.height - kMargin - foot - log.body_top;
    const ScaledDepth metres =
        static_cast<ScaledDepth>(std::max(body_room, 0)) * log.scale / kMetre;
    if (metres < 1) {
        throw std::runtime_error("a page of this paper holds less than a metre at 1:" +
                                 std::to_string(log.scale));
    }
    return metres * kMetre;
}

void PlacePages(LogPages& log, ScaledDepth end) {
    if (log.page_depth == 0) {
        log.pages.push_back({0, end, log.YOf(end, 0), {}, false});
        return;
    }
    for (ScaledDepth top = 0; top < end; top += log.page_depth) {
        const ScaledDepth bottom = std::min(end, top + log.page_depth);
        log.pages.push_back({top, bottom, log.YOf(bottom, top), {}, false});
    }
}

// The viewer's legend: beside the log on one tall page; on paper under the log's end on the
// last page, else on a page of its own (left out when the add-on's column is empty). The page
// it is on.
std::size_t PlaceViewerLegend(LogPages& log, const Layout& layout) {
    const LogContent& content = layout.content;
    log.legend_x = RightOf(log.columns) + kLegendGap;
    log.legend_y = log.header_top;
    std::size_t page = 0;
    if (layout.settings.paper && content.viewer_legend) {
        page = log.pages.size() - 1;
        log.legend_x = kMargin;
        log.legend_y = log.pages.back().body_bottom + kLegendGap;
        if (log.legend_y + content.viewer_legend_height > log.height - kMargin - layout.foot) {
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

// One tall page: as wide as the log and its legends beside it, as tall as its end.
void SizeTallPage(LogPages& log, const Layout& layout) {
    const LogContent& content = layout.content;
    const std::int32_t legend_width =
        std::max(content.viewer_legend ? content.viewer_legend_width : 0,
                 layout.groups.empty() ? 0 : kSoilListWidth);
    log.width = RightOf(log.columns) + (legend_width > 0 ? kLegendGap + legend_width : 0) + kMargin;
}

void PageMarks(LogPages& log, const Layout& layout, std::size_t index, std::size_t legend_page,
               std::vector<std::any>& states) {
    LogPage& page = log.pages[index];
    PageBuilder b(log, page, layout.sizes, layout.metrics);
    PageFrameMarks(b, layout.content, layout.header, index, layout.settings.paper.has_value());
    if (page.bottom > page.top || index == 0) {
        ColumnHeadMarks(b);
        for (std::size_t i = 0; i < log.columns.size(); ++i) {
            const PlacedColumn& column = log.columns[i];
            ColumnMarks marks(b, column, layout.content, index, states[i]);
            if (column.type) {
                FindColumn(*column.type)->marks(marks);
            } else {
                TextColumnMarks(marks);
            }
        }
    }
    if (layout.settings.paper) {
        SoilLegendRows(b, layout.groups, layout.legend_rows,
                       log.height - kMargin - layout.legend_rows.height);
    } else if (index == legend_page && !layout.groups.empty()) {
        const std::int32_t viewer =
            layout.content.viewer_legend ? layout.content.viewer_legend_height + kLegendGap : 0;
        SoilLegendList(b, layout.groups, log.legend_x, log.legend_y + viewer);
    }
}

}  // namespace

const PlacedColumn* LogPages::TextColumn() const {
    const auto found = std::find_if(columns.begin(), columns.end(),
                                    [](const PlacedColumn& column) { return !column.type; });
    return found == columns.end() ? nullptr : &*found;
}

std::int32_t LogPages::YOf(ScaledDepth depth, ScaledDepth top) const {
    return body_top + static_cast<std::int32_t>((depth - top) / scale);
}

LogPages LayOutLog(const LogContent& content, const PageSettings& settings,
                   const TextMeasure& measure) {
    if (settings.scale <= 0 || settings.scale > 100000) {
        throw std::invalid_argument("the scale is 1:N with N from 1 to 100000");
    }
    const TextMetrics metrics(measure);
    Layout layout{content, settings, settings.large_layout ? kLargeFonts : kSmallFonts, metrics,
                  GroupsOf(content)};
    LogPages log{};
    log.scale = settings.scale;
    const std::int32_t room = settings.paper ? settings.paper->width - 2 * kMargin : 0;
    log.columns = PlaceColumnsGivingWay(ChooseColumns(content, settings), content, settings, room);
    if (settings.paper) {
        log.width = settings.paper->width;
        log.height = settings.paper->height;
        layout.legend_rows =
            LayOutLegendRows(layout.groups, kMargin, log.width - kMargin, layout.sizes, metrics);
        layout.foot = layout.groups.empty() ? 0 : kFootGap + layout.legend_rows.height;
    } else {
        SizeTallPage(log, layout);
    }
    layout.header = LayOutHeader(content, settings, log.width, layout.sizes, metrics);
    log.header_top = layout.header.bottom;
    log.body_top = log.header_top + ColumnHeadHeight(log.TextColumn() != nullptr);
    log.page_depth = settings.paper ? PageDepth(log, layout.foot) : 0;
    const ScaledDepth end = EndOf(layout, log);
    if (!settings.paper) {
        const std::int32_t legends =
            (content.viewer_legend ? content.viewer_legend_height + kLegendGap : 0) +
            SoilLegendListHeight(layout.groups);
        log.height = std::max(log.YOf(end, 0), log.header_top + legends) + kMargin;
    }
    PlacePages(log, end);
    const std::size_t legend_page = PlaceViewerLegend(log, layout);
    std::vector<std::any> states(log.columns.size());
    for (std::size_t index = 0; index < log.pages.size(); ++index) {
        PageMarks(log, layout, index, legend_page, states);
    }
    return log;
}

}  // namespace lithonote::host
