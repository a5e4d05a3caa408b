/*
 * Loads and saves judgement table files as an XML document whose root holds one table element of
 * definition rows, sharing ReadDefinitionRows and AppendDefinitionRows with the text column
 * exchange.
 */
#include "common/symbol_table_file.h"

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
    // Rows are appended, so loading into a non-empty table keeps its existing rows.
    ReadDefinitionRows(top, table);
    return true;
}

bool SaveSymbolTableFile(const std::filesystem::path& file, const TtcSymbolCommentTable& table) {
    TDwXmlDocument document;
    AppendDefinitionRows(document.Root.AddChild(kSymbolTableElement), table);
    return WriteXmlFile(file, document, true);
}

}  // namespace lithonote
