// 記事: each note from its top depth down, wrapped to the column, and a rule under it: at its
// bottom depth, or under its last line when it runs on past its interval, so that the next note
// starts under the rule. A line that would cross a page's end starts the next page. The lines
// are placed once for the whole log, in depths, so that pages agree and the log can be made
// long enough for them.
#include <algorithm>

#include "host/log/log_marks.h"
#include "interface/drawing.h"

namespace lithonote::host {
namespace {

struct NoteLine {
    ScaledDepth top;
    std::u16string text;
};

struct NotePlacement {
    std::vector<NoteLine> lines;
    std::vector<ScaledDepth> rules;
    ScaledDepth end = 0;  // under the last line or rule
};

// The depth a line of `height` starting at `at` takes, moved to the next page's top when it
// would cross a page's end.
ScaledDepth LineStart(ScaledDepth at, ScaledDepth height, ScaledDepth gap, ScaledDepth page) {
    if (page > 0 && at / page != (at + height - 1) / page) {
        return (at + height - 1) / page * page + gap;
    }
    return at;
}

NotePlacement PlaceNotes(const ColumnFrame& frame) {
    const std::int32_t points = frame.sizes.notes;
    const ScaledDepth height = ScaledDepth{LineHeight(points)} * frame.scale;
    const ScaledDepth gap = ScaledDepth{kGap} * frame.scale;
    NotePlacement placed;
    ScaledDepth cursor = 0;
    for (const auto& note : frame.content.host.notes) {
        ScaledDepth at = std::max(cursor, note.top) + gap;
        for (auto& line : WrapText(note.text, frame.width - 2 * kInset, points, frame.metrics)) {
            at = LineStart(at, height, gap, frame.page_depth);
            placed.lines.push_back({at, std::move(line)});
            at += height;
        }
        const ScaledDepth rule = std::max(note.bottom, at + gap);
        placed.rules.push_back(rule);
        cursor = rule;
    }
    placed.end = cursor;
    return placed;
}

ColumnFrame FrameOf(const ColumnMarks& c) {
    return {c.Content(),        c.Column().width, c.Log().scale,
            c.Log().page_depth, c.Sizes(),        c.Metrics()};
}

}  // namespace

ScaledDepth NotesReach(const ColumnFrame& frame) {
    return PlaceNotes(frame).end;
}

void NoteMarks(ColumnMarks& c) {
    if (!c.State().has_value()) {
        c.State() = PlaceNotes(FrameOf(c));
    }
    const auto& placed = std::any_cast<const NotePlacement&>(c.State());
    for (const auto& line : placed.lines) {
        if (c.Covers(line.top)) {
            c.Text(c.Left() + kInset, c.Y(line.top), kAnchorTopLeft, c.Sizes().notes, line.text);
        }
    }
    for (const ScaledDepth rule : placed.rules) {
        if (c.Shows(rule)) {
            c.Line(c.Left(), c.Y(rule), c.Right(), c.Y(rule));
        }
    }
}

}  // namespace lithonote::host
