#include "common/text_column_data.h"

#include <cstddef>

namespace lithonote {

// The object the data add-on makes is read by the other add-ons and the hosts: its size and
// its fields' places are binding, for the hosts' 32-bit build as for the 64-bit ones.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(TTextColumnData) == (sizeof(void*) == 8 ? 136 : 88));
static_assert(offsetof(TTextColumnData, Header) == (sizeof(void*) == 8 ? 48 : 36));
static_assert(offsetof(TTextColumnData, SymbolTable) == (sizeof(void*) == 8 ? 80 : 60));
static_assert(offsetof(TTextColumnData, Rows) == (sizeof(void*) == 8 ? 112 : 76));
static_assert(sizeof(TDepthTextObject) == (sizeof(void*) == 8 ? 64 : 44));
static_assert(sizeof(TtcSymbolComment) == (sizeof(void*) == 8 ? 72 : 52));
#pragma GCC diagnostic pop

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
