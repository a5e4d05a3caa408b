#include "common/text_column_data.h"

namespace lithonote {

TtcSymbolComment& TtcSymbolCommentTable::AddRow() {
    return Rows.emplace_back();
}

void TtcSymbolCommentTable::Assign(const TtcSymbolCommentTable& source) {
    if (&source == this) {
        return;
    }
    Rows.clear();
    for (const auto& row : source.Rows) {
        Rows.push_back(row);
    }
}

TTextColumnData::TTextColumnData()
    : TBasicAdditionalData(kTextColumnDataName, kTextColumnDataVersion) {}

TTextColumnData::~TTextColumnData() {
    // Rows first, then the judgement table, then the header, then the base part.
    Rows.clear();
    SymbolTable.Rows.clear();
    Header.clear();
}

TDepthTextObject& TTextColumnData::AddRow() {
    return Rows.emplace_back();
}

void TTextColumnData::Assign(const TTextColumnData& source) {
    if (&source == this) {
        return;
    }
    Header = source.Header;
    SymbolTable.Assign(source.SymbolTable);
    Rows.clear();
    Rows.reserve(source.Rows.size());
    for (const auto& row : source.Rows) {
        AddRow() = row;
    }
}

TTextColumnData* AsTextColumnData(TBasicAdditionalData* object) {
    return dynamic_cast<TTextColumnData*>(object);
}

const TTextColumnData* AsTextColumnData(const TBasicAdditionalData* object) {
    return dynamic_cast<const TTextColumnData*>(object);
}

}  // namespace lithonote
