/*
 * Moves text column data between TTextColumnData and the hosts' XML nodes. TXmlReadCursor walks a
 * node's children by name over the node's own child cursor. ReadTextColumnXml uses it to clear the
 * object's rows and read header, definitions and rows; BuildTextColumnXml appends the same
 * sections. Both take only objects that ExchangeableData lets through and report a row count.
 */
#include "common/text_column_xml.h"

#include "common/text_column_data.h"
#include "common/undefined_value.h"

namespace lithonote {
namespace {

// The exchange takes objects whose version has a low byte of 0 and that are text column data.
TTextColumnData* ExchangeableData(TBasicAdditionalData* data) {
    // The null test comes first so GetVersion is not called on null; kTextColumnDataVersion
    // 0x1001100 has low byte 0 and passes.
    if (data == nullptr || (data->GetVersion() & 0xFF) != 0) {
        return nullptr;
    }
    return AsTextColumnData(data);
}

void ReadRows(TDwXmlNode* list, TTextColumnData& data) {
    TXmlReadCursor rows(list);
    while (rows.FindNext(kXmlData)) {
        TXmlReadCursor fields(rows.Current());
        TDepthTextObject row;
        // A row lacking either the depth or the text element is skipped whole; no partial row is
        // added.
        if (!fields.Find(kXmlDataDepth)) {
            continue;
        }
        row.Depth = ReadDepth(fields);
        if (!fields.Find(kXmlDataText)) {
            continue;
        }
        row.Text = fields.Text();
        data.AddRow() = row;
    }
}

}  // namespace

TXmlReadCursor::TXmlReadCursor(TDwXmlNode* parent) : parent_(parent) {
    parent_->ResetCursor();
}

bool TXmlReadCursor::Find(const std::u16string& name) {
    first_ = true;
    // Find sets first_ either way, so the following FindNext restarts from the first child of its
    // name.
    if (TDwXmlNode* child = parent_->FindChild(name)) {
        current_ = child;
        found_ = true;
        last_name_ = name;
        return true;
    }
    found_ = false;
    return false;
}

bool TXmlReadCursor::FindNext(const std::u16string& name) {
    TDwXmlNode* child = nullptr;
    // The first call or a new name restarts with FindChild; only a repeated name continues with
    // FindNextChild from where the parent's cursor was left.
    if (first_ || name != last_name_) {
        child = parent_->FindChild(name);
    } else {
        child = parent_->FindNextChild();
    }
    found_ = child != nullptr;
    if (found_) {
        current_ = child;
        last_name_ = name;
    }
    first_ = false;
    return found_;
}

std::u16string TXmlReadCursor::Text() const {
    return current_ != nullptr ? current_->Text.str() : std::u16string();
}

void ReadDefinitionRows(TDwXmlNode* node, TtcSymbolCommentTable& table) {
    TXmlReadCursor definitions(node);
    while (definitions.FindNext(kXmlDefinition)) {
        TXmlReadCursor definition(definitions.Current());
        // The row is appended before its fields are searched, so a definition with neither field
        // still adds an empty row.
        TtcSymbolComment& row = table.AddRow();
        if (definition.Find(kXmlDefinitionSymbol)) {
            row.Symbol = definition.Text();
        }
        if (definition.Find(kXmlDefinitionComment)) {
            row.Comment = definition.Text();
        }
    }
}

void AppendDefinitionRows(TDwXmlNode* node, const TtcSymbolCommentTable& table) {
    for (const auto& row : table.Rows) {
        TDwXmlNode* definition = node->AddChild(kXmlDefinition);
        AddChildWithText(definition, kXmlDefinitionSymbol, row.Symbol);
        AddChildWithText(definition, kXmlDefinitionComment, row.Comment);
    }
}

TDepth ReadDepth(const TXmlReadCursor& cursor) {
    TDepth depth(kUndefinedValue);
    const std::u16string text = cursor.Text();
    // Testing first keeps text that IsDecimalText rejects away from the text constructor, which
    // throws EConvertError on bad text; such text gives a null depth.
    if (IsDecimalText(text)) {
        return TDepth(std::u16string_view(text));
    }
    depth.SetNull();
    return depth;
}

TDwXmlNode* AddChildWithText(TDwXmlNode* parent, const std::u16string& name,
                             const std::u16string& text) {
    TDwXmlNode* child = parent->AddChild(name);
    child->Text = text;
    return child;
}

std::int32_t ReadTextColumnXml(TDwXmlNode* node, TBasicAdditionalData* object) {
    TTextColumnData* data = ExchangeableData(object);
    if (data == nullptr || node == nullptr) {
        return 0;
    }
    // Rows are cleared before the column is looked up, so a node without the column still leaves
    // no rows; header and judgement table are not cleared, and definitions read are appended to
    // the existing ones.
    data->ClearRows();
    TDwXmlNode* column = node->FindChild(kXmlTextColumn);
    if (column == nullptr) {
        return 0;
    }
    TXmlReadCursor sections(column);
    // Each Find searches from the first child, so the sections may come in any order and any may
    // be missing.
    if (sections.Find(kXmlHeader)) {
        data->Header = sections.Text();
    }
    if (sections.Find(kXmlDefinitionList)) {
        ReadDefinitionRows(sections.Current(), data->SymbolTable);
    }
    if (sections.Find(kXmlDataList)) {
        ReadRows(sections.Current(), *data);
    }
    return static_cast<std::int32_t>(data->RowCount());
}

std::int32_t BuildTextColumnXml(TDwXmlNode* node, TBasicAdditionalData* object) {
    const TTextColumnData* data = ExchangeableData(object);
    if (data == nullptr || node == nullptr) {
        return 0;
    }
    TDwXmlNode* column = node->AddChild(kXmlTextColumn);
    AddChildWithText(column, kXmlHeader, data->Header);
    AppendDefinitionRows(column->AddChild(kXmlDefinitionList), data->SymbolTable);
    // With no rows the data list is left out, though header and definitions were already appended.
    if (data->RowCount() == 0) {
        return 0;
    }
    TDwXmlNode* rows = column->AddChild(kXmlDataList);
    for (const auto& row : data->Rows) {
        TDwXmlNode* entry = rows->AddChild(kXmlData);
        // GetText writes two decimals cut off and empty text when undefined, e.g. scaled 123456
        // becomes 1.23.
        AddChildWithText(entry, kXmlDataDepth, row.Depth.GetText());
        AddChildWithText(entry, kXmlDataText, row.Text);
    }
    return static_cast<std::int32_t>(data->RowCount());
}

}  // namespace lithonote
