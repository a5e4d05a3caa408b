/*
 * Writes the trace as JSON lines: Op, Call and Record each build one object, and Write appends its
 * dump and a newline to the file writer. Without a file the writer stays null, so Enabled is false
 * and each entry point returns at once. After Close the writer is gone and nothing more is
 * written.
 */
#include "host/trace_file.h"

#include "platform/utf8.h"

namespace lithonote::host {

using json = nlohmann::ordered_json;

TraceFile::TraceFile(const std::optional<std::filesystem::path>& file) {
    if (!file) {
        return;
    }
    out_ = std::make_unique<platform::TFileBytesWriter>(*file);
}

void TraceFile::Close() {
    if (out_ != nullptr) {
        out_->Close();
        out_.reset();
    }
}

json ToJson(const TraceValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return *number;
    }
    return platform::ToUtf8(std::get<std::u16string>(value));
}

void TraceFile::Op(const DrawCall& call) {
    if (!Enabled()) {
        return;
    }
    json line{{"op", call.op}, {"args", json::array()}};
    for (const auto& argument : call.args) {
        line["args"].push_back(ToJson(argument));
    }
    // The "result" key appears only when the draw call has a value.
    if (call.result) {
        line["result"] = *call.result;
    }
    Write(line);
}

void TraceFile::Call(const std::string& name, json args, json result, json out) {
    if (!Enabled()) {
        return;
    }
    json line{{"call", name}, {"args", std::move(args)}, {"result", std::move(result)}};
    // A null out leaves out the "out" key.
    if (!out.is_null()) {
        line["out"] = std::move(out);
    }
    Write(line);
}

void TraceFile::Record(const json& line) {
    if (Enabled()) {
        Write(line);
    }
}

void TraceFile::Write(const json& line) {
    // Callers check Enabled first, since out_ is null without a file.
    out_->Write(line.dump() + "\n");
}

}  // namespace lithonote::host
