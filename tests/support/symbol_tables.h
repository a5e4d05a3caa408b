// Judgement tables written out in tests as (symbol, description) pairs.
#pragma once
#include <initializer_list>
#include <utility>

#include "common/text_column_data.h"

namespace lithonote::testing {

inline TtcSymbolCommentTable SymbolTable(
    std::initializer_list<std::pair<const char16_t*, const char16_t*>> rows) {
    TtcSymbolCommentTable table;
    for (const auto& [symbol, comment] : rows) {
        TtcSymbolComment& row = table.AddRow();
        row.Symbol = symbol;
        row.Comment = comment;
    }
    return table;
}

}  // namespace lithonote::testing
