// What a save would do to a boring's own text column that nobody asked for. A data object keeps
// depths to two decimals and only rows with both a depth and a symbol, so a column written by
// another program may hold rows it cannot keep as they stand; an editor that rebuilds the
// column from its grid may trim and drop more. Comparing the file's column with the column
// that would be saved names each such row before the person starts work.
#pragma once
#include <string>
#include <vector>

#include "util/xml/xml_node.h"

namespace lithonote::sdk {

// One line for each row, header or judgement table entry of the file's column (`file_column`,
// its "追加テキストデータ" element, or null) that `kept_column` (the column as it would be
// saved without edits, or null) drops or changes. Row order, and depths written otherwise with
// the same value ("1.5" and "1.50"), are no change.
std::vector<std::string> ColumnChanges(const TDwXmlNode* file_column,
                                       const TDwXmlNode* kept_column);

}  // namespace lithonote::sdk
