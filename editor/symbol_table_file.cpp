/*
 * Reads and writes a symbol comment table as a file: loading finds the table element under the
 * document root and appends one row for each definition child, and saving builds that same shape
 * from every row and writes it out.
 */
#include "editor/symbol_table_file.h"

#include "common/text_column_xml.h"
#include "util/xml/xml_file.h"

namespace lithonote {

bool LoadSymbolTableFile(const std::filesystem::path& file, TtcSymbolCommentTable& table) {
    TDwXmlDocument document;
    if (!ReadXmlFile(file, document, kEncodingUndetermined)) {
        return false;
    }
    TDwXmlNode* top = document.Root.FindChild(kSymbolTableElement);
    if (top == nullptr) {
        return false;
    }
    // Rows are appended to what the table already holds, because the table is not cleared first; a
    // definition that lacks a symbol or comment child still adds a row, with that field left as
    // AddRow made it.
    for (TDwXmlNode* definition = top->FindChild(kXmlDefinition); definition != nullptr;
         definition = top->FindNextChild()) {
        TtcSymbolComment& row = table.AddRow();
        if (const TDwXmlNode* symbol = definition->FindChild(kXmlDefinitionSymbol)) {
            row.Symbol = symbol->Text;
        }
        if (const TDwXmlNode* comment = definition->FindChild(kXmlDefinitionComment)) {
            row.Comment = comment->Text;
        }
    }
    return true;
}

bool SaveSymbolTableFile(const std::filesystem::path& file, const TtcSymbolCommentTable& table) {
    TDwXmlDocument document;
    TDwXmlNode* top = document.Root.AddChild(kSymbolTableElement);
    for (const auto& row : table.Rows) {
        TDwXmlNode* definition = top->AddChild(kXmlDefinition);
        AddChildWithText(definition, kXmlDefinitionSymbol, row.Symbol);
        AddChildWithText(definition, kXmlDefinitionComment, row.Comment);
    }
    return WriteXmlFile(file, document, true);
}

}  // namespace lithonote
