/*
 * Forwards each drawing call an add-on makes and records it, and filters the resulting record.
 * Questions (ChooseSize, FormCode) are asked of the wrapped context first, so the recorded call
 * carries the answer. Surface calls are recorded first, with no result, and then passed on.
 * Whether a result is present is what separates the two kinds: SurfaceCalls depends on this.
 * CountOps and CallsOf select calls by operation name only.
 */
#include "host/drawing_trace.h"

namespace lithonote::host {

// Counts by copying the matching calls, so its cost grows with the size of the record.
std::size_t CountOps(const std::vector<DrawCall>& calls, std::string_view op) {
    return CallsOf(calls, op).size();
}

std::vector<DrawCall> CallsOf(const std::vector<DrawCall>& calls, std::string_view op) {
    std::vector<DrawCall> found;
    for (const auto& call : calls) {
        if (call.op == op) {
            found.push_back(call);
        }
    }
    return found;
}

// The inner context must answer before recording, because the record stores the chosen size.
std::int32_t TracingContext::ChooseSize(std::int32_t small, std::int32_t large) {
    const std::int32_t chosen = inner_.ChooseSize(small, large);
    Record({"ChooseSize", {small, large}, chosen});
    return chosen;
}

std::int32_t TracingContext::FormCode() const {
    const std::int32_t code = inner_.FormCode();
    Record({"FormCode", {}, code});
    return code;
}

// Recorded without a result, which marks it as a surface call.
void TracingContext::DrawHorizontalLine(std::int32_t x, std::int32_t y, std::int32_t length) {
    Record({"DrawHorizontalLine", {x, y, length}, std::nullopt});
    inner_.Surface().DrawHorizontalLine(x, y, length);
}

void TracingContext::DrawVerticalLine(std::int32_t x, std::int32_t y, std::int32_t length) {
    Record({"DrawVerticalLine", {x, y, length}, std::nullopt});
    inner_.Surface().DrawVerticalLine(x, y, length);
}

void TracingContext::DrawText(std::int32_t x, std::int32_t y, std::int32_t anchor,
                              const HostString& text) {
    Record({"DrawText", {x, y, anchor, text}, std::nullopt});
    inner_.Surface().DrawText(x, y, anchor, text);
}

void TracingContext::DrawCellText(std::int32_t x, std::int32_t y, std::int32_t width,
                                  std::int32_t anchor, const HostString& text) {
    Record({"DrawCellText", {x, y, width, anchor, text}, std::nullopt});
    inner_.Surface().DrawCellText(x, y, width, anchor, text);
}

void TracingContext::SetFontSize(std::int32_t points) {
    Record({"SetFontSize", {points}, std::nullopt});
    inner_.Surface().SetFontSize(points);
}

void TracingContext::SelectStyle(std::int32_t style) {
    Record({"SelectStyle", {style}, std::nullopt});
    // The style goes to the wrapped surface's own selector, but it is recorded as a separate
    // operation.
    inner_.Surface().StyleSelector().SelectStyle(style);
}

// Keeps only calls without a result: ChooseSize and FormCode always set one, and the surface
// operations never do.
std::vector<DrawCall> RecordingContext::SurfaceCalls() const {
    std::vector<DrawCall> surface;
    for (const auto& call : calls) {
        if (!call.result) {
            surface.push_back(call);
        }
    }
    return surface;
}

}  // namespace lithonote::host
