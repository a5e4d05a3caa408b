// A drawing context that records every call an add-on makes on it and on its surface, and
// passes each on to the context it wraps. lnhost writes the record as its trace; tests read it.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "interface/drawing.h"
#include "sdk/blank_drawing_context.h"

namespace lithonote::host {

using TraceValue = std::variant<std::int32_t, std::u16string>;

struct DrawCall {
    std::string op;
    std::vector<TraceValue> args;
    std::optional<std::int32_t> result;  // for the context's questions
};

// Counts of one operation in a record, and the record's calls of one operation.
std::size_t CountOps(const std::vector<DrawCall>& calls, std::string_view op);
std::vector<DrawCall> CallsOf(const std::vector<DrawCall>& calls, std::string_view op);

class TracingContext final : public TDrawingContext,
                             private TDrawingSurface,
                             private TDrawingStyleSelector {
  public:
    using Sink = std::function<void(const DrawCall&)>;
    // Every call goes to the sink, then to the wrapped context.
    TracingContext(TDrawingContext& inner, Sink sink) : inner_(inner), sink_(std::move(sink)) {}

    std::int32_t LN_CDECL ChooseSize(std::int32_t small, std::int32_t large) override;
    TDrawingSurface& LN_CDECL Surface() override { return *this; }
    std::int32_t LN_CDECL FormCode() const override;

  private:
    void LN_CDECL DrawHorizontalLine(std::int32_t x, std::int32_t y, std::int32_t length) override;
    void LN_CDECL DrawVerticalLine(std::int32_t x, std::int32_t y, std::int32_t length) override;
    void LN_CDECL DrawText(std::int32_t x, std::int32_t y, std::int32_t anchor,
                           const HostString& text) override;
    void LN_CDECL DrawCellText(std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t anchor, const HostString& text) override;
    void LN_CDECL SetFontSize(std::int32_t points) override;
    TDrawingStyleSelector& LN_CDECL StyleSelector() override { return *this; }
    void LN_CDECL SelectStyle(std::int32_t style) override;

    void Record(DrawCall call) const { sink_(call); }

    TDrawingContext& inner_;
    Sink sink_;
};

// A context that keeps its record: for tests and for hosts that look at what was asked.
class RecordingContext {
  public:
    RecordingContext(bool large_layout, std::int32_t form_code)
        : blank_(large_layout, form_code),
          tracing_(blank_, [this](const DrawCall& call) { calls.push_back(call); }) {}
    RecordingContext(const RecordingContext&) = delete;
    RecordingContext& operator=(const RecordingContext&) = delete;
    TDrawingContext* get() { return &tracing_; }
    // The surface's calls only, without the context's questions.
    std::vector<DrawCall> SurfaceCalls() const;

    std::vector<DrawCall> calls;

  private:
    sdk::BlankDrawingContext blank_;
    TracingContext tracing_;
};

}  // namespace lithonote::host
