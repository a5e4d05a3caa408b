// lnhost table: judgement table files to JSON and back.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "common/symbol_table_file.h"
#include "host/commands.h"
#include "host/json_text.h"
#include "platform/message_box.h"

namespace lithonote::host {
namespace {

// Loads the table file; if loading fails, an error message box is shown and the command exits with
// 1. Otherwise it prints the whole table as JSON with two-space indentation and exits with 0.
int Read(const std::string& file) {
    TtcSymbolCommentTable table;
    if (!LoadSymbolTableFile(file, table)) {
        platform::ShowMessageBox(kSymbolTableLoadFailedMessage, {},
                                 platform::MessageBoxKind::Error);
        return 1;
    }
    std::printf("%s\n", SymbolTableJson(table).dump(2).c_str());
    return 0;
}

int Write(const std::string& file) {
    // All of stdin is read before anything is parsed, so the rows must arrive as one complete JSON
    // document.
    const std::string input((std::istreambuf_iterator<char>(std::cin)),
                            std::istreambuf_iterator<char>());
    const Json rows = Json::parse(input);
    if (!rows.is_array()) {
        throw std::invalid_argument("expected a JSON array of {\"symbol\", \"comment\"} on stdin");
    }
    TtcSymbolCommentTable table;
    // Each array element becomes one row, in array order. An empty array still saves a table with
    // no rows. A non-object element throws before the save, so no file is written.
    for (const auto& entry : rows) {
        if (!entry.is_object()) {
            throw std::invalid_argument("every row must be a JSON object");
        }
        TtcSymbolComment& row = table.AddRow();
        row.Symbol = TextMember(entry, "symbol");
        row.Comment = TextMember(entry, "comment");
    }
    if (!SaveSymbolTableFile(file, table)) {
        platform::ShowMessageBox(kSymbolTableSaveFailedMessage, {},
                                 platform::MessageBoxKind::Error);
        return 1;
    }
    return 0;
}

}  // namespace

// Exactly two words are accepted: the verb and the file path.
int RunTable(const Arguments& arguments) {
    if (arguments.size() != 2) {
        throw std::invalid_argument("expected: table read FILE | table write FILE");
    }
    if (arguments[0] == "read") {
        return Read(arguments[1]);
    }
    if (arguments[0] == "write") {
        return Write(arguments[1]);
    }
    throw std::invalid_argument("unknown table command '" + arguments[0] + "'");
}

}  // namespace lithonote::host
