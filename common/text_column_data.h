// The additional text column of one boring: a header, a judgement table that maps symbols to
// descriptions, and the rows (bottom depth and symbol). Every deliverable compiles this same
// model, since an object made by the data add-on is read in the others.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/basic_additional_data.h"
#include "common/depth.h"

namespace lithonote {

inline constexpr char16_t kTextColumnDataName[] = u"TEXT_COLUMN_DATA";
inline constexpr std::int32_t kTextColumnDataVersion = 0x1001100;

// One row of the judgement table.
class TtcSymbolComment {
  public:
    TtcSymbolComment() = default;
    TtcSymbolComment(const TtcSymbolComment&) = default;
    TtcSymbolComment& operator=(const TtcSymbolComment&) = default;
    virtual ~TtcSymbolComment() = default;

    std::u16string Symbol;
    std::u16string Comment;
};

class TtcSymbolCommentTable {
  public:
    TtcSymbolCommentTable() = default;
    TtcSymbolCommentTable(const TtcSymbolCommentTable&) = default;
    TtcSymbolCommentTable& operator=(const TtcSymbolCommentTable&) = default;
    virtual ~TtcSymbolCommentTable() = default;

    // Appends an empty row; the reference lasts until the next change of Rows.
    TtcSymbolComment& AddRow();
    // Replaces the rows by copies of the source's, in order.
    void Assign(const TtcSymbolCommentTable& source);
    std::size_t RowCount() const { return Rows.size(); }
    TtcSymbolComment& Row(std::size_t index) { return Rows.at(index); }
    const TtcSymbolComment& Row(std::size_t index) const { return Rows.at(index); }

    std::vector<TtcSymbolComment> Rows;
};

class TTextColumnData : public TBasicAdditionalData {
  public:
    TTextColumnData();
    ~TTextColumnData() override;

    // Appends a row with an undefined depth and an empty text; the reference lasts until the
    // next change of Rows.
    TDepthTextObject& AddRow();
    // Removes the rows; the header and the judgement table stay.
    void ClearRows() { Rows.clear(); }
    // Copies header, judgement table and rows; the identity (name, version, tag) stays.
    void Assign(const TTextColumnData& source);
    std::size_t RowCount() const { return Rows.size(); }
    TDepthTextObject& Row(std::size_t index) { return Rows.at(index); }
    const TDepthTextObject& Row(std::size_t index) const { return Rows.at(index); }

    std::u16string Header;
    TtcSymbolCommentTable SymbolTable;
    std::vector<TDepthTextObject> Rows;
};

// Checked downcast of an object a host hands over; null when it is not text column data.
TTextColumnData* AsTextColumnData(TBasicAdditionalData* object);
const TTextColumnData* AsTextColumnData(const TBasicAdditionalData* object);

}  // namespace lithonote
