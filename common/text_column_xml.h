// The text column inside the hosts' XML: "追加テキストデータ" with its header, judgement table
// and rows, read with `get` and written with `build` (exported by the data and editor add-ons).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "common/basic_additional_data.h"
#include "common/depth.h"
#include "common/text_column_data.h"
#include "util/xml/xml_node.h"

namespace lithonote {

inline constexpr char16_t kXmlTextColumn[] = u"追加テキストデータ";
inline constexpr char16_t kXmlHeader[] = u"ヘッダー";
inline constexpr char16_t kXmlDefinitionList[] = u"定義リスト";
inline constexpr char16_t kXmlDefinition[] = u"定義リスト_定義";
inline constexpr char16_t kXmlDefinitionSymbol[] = u"定義_シンボル";
inline constexpr char16_t kXmlDefinitionComment[] = u"定義_説明";
inline constexpr char16_t kXmlDataList[] = u"データリスト";
inline constexpr char16_t kXmlData[] = u"データ";
inline constexpr char16_t kXmlDataDepth[] = u"データ_下端深度";
inline constexpr char16_t kXmlDataText[] = u"データ_データ";

// Walks the children of one node by name. Making it resets the node's child cursor.
class TXmlReadCursor {
  public:
    explicit TXmlReadCursor(TDwXmlNode* parent);

    // The first child of that name; false (current unchanged) when there is none. The next
    // FindNext starts again from the first child of its name.
    bool Find(const std::u16string& name);
    // The next child of that name, the first one after Find or a change of name.
    bool FindNext(const std::u16string& name);
    // Text of the current child; empty when there is none.
    std::u16string Text() const;
    TDwXmlNode* Current() const { return current_; }

  private:
    TDwXmlNode* parent_;
    TDwXmlNode* current_ = nullptr;
    bool found_ = false;
    std::u16string last_name_;
    bool first_ = true;
};

// The current child's text as a depth; undefined for a text that is not a decimal number
// (IsDecimalText).
TDepth ReadDepth(const TXmlReadCursor& cursor);

TDwXmlNode* AddChildWithText(TDwXmlNode* parent, const std::u16string& name,
                             const std::u16string& text);

// The judgement table's rows as the exchange and the table files both keep them: one
// "定義リスト_定義" per row, holding "定義_シンボル" and "定義_説明".
// Appends the rows found under the node to the table, in order; a missing field reads empty.
void ReadDefinitionRows(TDwXmlNode* node, TtcSymbolCommentTable& table);
// Appends one "定義リスト_定義" to the node for each row of the table.
void AppendDefinitionRows(TDwXmlNode* node, const TtcSymbolCommentTable& table);

// Reads the rows (and header and definitions) under the node's "追加テキストデータ" into the
// object; the number of rows now in it, or 0 for an object of another kind or no column.
std::int32_t ReadTextColumnXml(TDwXmlNode* node, TBasicAdditionalData* data);
// Appends the object's "追加テキストデータ" to the node; the number of rows written.
std::int32_t BuildTextColumnXml(TDwXmlNode* node, TBasicAdditionalData* data);

}  // namespace lithonote
