// lnhost's trace: one JSON object a line for every call an add-on makes on the drawing
// context and surface ({"op": ..., "args": [...]}), for every export the host calls while
// drawing ({"call": ..., "args": [...], "result": ...}), and for the host's own marks on each
// page ({"page": ..., "host": ...}).
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "host/drawing_trace.h"
#include "platform/file_bytes.h"

namespace lithonote::host {

// Written as every file for a person: it replaces the file named at Close, and a trace not
// closed leaves that file as it was.
class TraceFile {
  public:
    // Without a file nothing is written.
    explicit TraceFile(const std::optional<std::filesystem::path>& file);
    void Close();

    void Op(const DrawCall& call);
    // out: what the export wrote through its pointer arguments, when it has any.
    void Call(const std::string& name, nlohmann::ordered_json args, nlohmann::ordered_json result,
              nlohmann::ordered_json out = nullptr);

    // A line of the host's own (its marks on a page).
    void Record(const nlohmann::ordered_json& line);

    bool Enabled() const { return out_ != nullptr; }

  private:
    void Write(const nlohmann::ordered_json& line);
    std::unique_ptr<platform::TFileBytesWriter> out_;
};

// A trace value as JSON: numbers as numbers, texts as UTF-8.
nlohmann::ordered_json ToJson(const TraceValue& value);

}  // namespace lithonote::host
