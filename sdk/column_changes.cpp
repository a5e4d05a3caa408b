/*
 * Lists, one line each, what saving the kept column would lose or alter of the file's own column.
 * The lines come in a fixed order: the header first, then the judgement table entries compared by
 * position, then the data rows matched regardless of order. Rows are matched in two passes over
 * one shared set of taken flags, so each kept row answers for at most one file row. Missing fields
 * are kept apart from empty ones wherever a line quotes them, so a person can tell "none" from "".
 */
#include "sdk/column_changes.h"

#include <optional>
#include <string_view>

#include "common/depth.h"
#include "common/text_column_xml.h"
#include "platform/utf8.h"

namespace lithonote::sdk {
namespace {

// Returns the first element child with that name, or null. A null parent gives null, so lookups
// can chain through elements the file lacks.
const TDwXmlNode* Child(const TDwXmlNode* parent, std::u16string_view name) {
    if (parent == nullptr) {
        return nullptr;
    }
    for (const auto& child : parent->Children) {
        if (child->NodeType == kXmlElement && child->Name == name) {
            return child.get();
        }
    }
    return nullptr;
}

// Returns the elements in document order; a null parent or no match gives an empty list.
std::vector<const TDwXmlNode*> Children(const TDwXmlNode* parent, std::u16string_view name) {
    std::vector<const TDwXmlNode*> found;
    if (parent != nullptr) {
        for (const auto& child : parent->Children) {
            if (child->NodeType == kXmlElement && child->Name == name) {
                found.push_back(child.get());
            }
        }
    }
    return found;
}

// Returns nullopt when the element is missing, so a missing field is distinct from a present but
// empty one.
std::optional<std::u16string> TextOf(const TDwXmlNode* parent, std::u16string_view name) {
    const TDwXmlNode* field = Child(parent, name);
    return field != nullptr ? std::optional(field->Text.str()) : std::nullopt;
}

// Appended piece by piece: GCC 12 warns wrongly of overlap on "\"" + text.
std::string Quoted(const std::optional<std::u16string>& text) {
    // A missing text is written as a bare none, unquoted, so it reads differently from an empty
    // text shown as "".
    if (!text) {
        return "none";
    }
    std::string quoted(1, '"');
    quoted += platform::ToUtf8(*text);
    quoted += '"';
    return quoted;
}

// One row as a file writes it: either field may be missing.
struct Row {
    std::optional<std::u16string> depth;
    std::optional<std::u16string> symbol;

    std::string Describe() const {
        std::string text(1, '(');
        text += platform::ToUtf8(kXmlDataDepth) + " " + Quoted(depth) + ", ";
        text += platform::ToUtf8(kXmlDataText) + " " + Quoted(symbol) + ")";
        return text;
    }
};

// If the column or its data list is missing, the result is empty, so every row of the other column
// counts as unmatched or unused.
std::vector<Row> RowsOf(const TDwXmlNode* column) {
    std::vector<Row> rows;
    for (const TDwXmlNode* row : Children(Child(column, kXmlDataList), kXmlData)) {
        rows.push_back({TextOf(row, kXmlDataDepth), TextOf(row, kXmlDataText)});
    }
    return rows;
}

// Two depths are the same when they have the same value, however written.
bool SameDepth(const std::optional<std::u16string>& a, const std::optional<std::u16string>& b) {
    // A missing depth equals only another missing depth.
    if (!a || !b) {
        return a == b;
    }
    // Values are compared only when both texts are decimal. For example, "1.5" and "1.50" give the
    // same ScaledValue. Anything else must match as text, so "abc" equals only "abc".
    if (!IsDecimalText(*a) || !IsDecimalText(*b)) {
        return *a == *b;
    }
    return TDepth(*a).ScaledValue == TDepth(*b).ScaledValue;
}

// Why a row the kept column has no trace of is gone.
std::string WhyDropped(const Row& row) {
    // The first reason that applies is given, in this order. A row lacking both depth and symbol
    // is reported for its depth.
    if (!row.depth) {
        return "it has no depth";
    }
    if (!row.symbol) {
        return "it has no symbol";
    }
    if (!IsDecimalText(*row.depth)) {
        return "its depth is not a number";
    }
    return "the editor keeps no row like it";
}

void CompareRows(const TDwXmlNode* file_column, const TDwXmlNode* kept_column,
                 std::vector<std::string>& changes) {
    const std::vector<Row> file_rows = RowsOf(file_column);
    const std::vector<Row> kept_rows = RowsOf(kept_column);
    // A kept row that one file row has taken cannot be taken again, so duplicates are matched one
    // for one.
    std::vector<bool> used(kept_rows.size(), false);
    // A row of the file is kept when the kept column has a row of the same value; otherwise it
    // was changed when a kept row has its symbol and is not taken yet, and dropped when none has.
    auto take = [&](auto&& same) -> std::optional<std::size_t> {
        for (std::size_t k = 0; k < kept_rows.size(); ++k) {
            if (!used[k] && same(kept_rows[k])) {
                used[k] = true;
                return k;
            }
        }
        return std::nullopt;
    };
    // Exact matches are all taken before any symbol-only match. This stops an earlier file row
    // from taking the kept row that a later one matches exactly. Example: file rows (1.0,A) and
    // (2.0,A) against kept rows (2.0,A) and (3.0,A). Row 2 takes kept row 1 exactly, and row 1 is
    // then reported as saved as (3.0,A).
    std::vector<std::size_t> unmatched;
    for (std::size_t i = 0; i < file_rows.size(); ++i) {
        const Row& row = file_rows[i];
        if (!take([&](const Row& kept) {
                return kept.symbol == row.symbol && SameDepth(kept.depth, row.depth);
            })) {
            unmatched.push_back(i);
        }
    }
    for (const std::size_t i : unmatched) {
        const Row& row = file_rows[i];
        // Rows are numbered from one in the file's order, so the number matches what a person
        // counts in the file.
        const std::string place = "row " + std::to_string(i + 1) + " " + row.Describe();
        if (const auto k = take([&](const Row& kept) { return kept.symbol == row.symbol; })) {
            changes.push_back(place + " would be saved as " + kept_rows[*k].Describe());
        } else {
            changes.push_back(place + " would be dropped: " + WhyDropped(row));
        }
    }
}

void CompareDefinitions(const TDwXmlNode* file_column, const TDwXmlNode* kept_column,
                        std::vector<std::string>& changes) {
    const auto file_rows = Children(Child(file_column, kXmlDefinitionList), kXmlDefinition);
    const auto kept_rows = Children(Child(kept_column, kXmlDefinitionList), kXmlDefinition);
    // Entries are compared by position, not matched, and a missing symbol or comment counts as
    // empty. Kept entries beyond the file's count are not reported, since nothing of the file is
    // lost by them.
    for (std::size_t i = 0; i < file_rows.size(); ++i) {
        const auto symbol = TextOf(file_rows[i], kXmlDefinitionSymbol);
        const auto comment = TextOf(file_rows[i], kXmlDefinitionComment);
        const bool kept =
            i < kept_rows.size() &&
            TextOf(kept_rows[i], kXmlDefinitionSymbol).value_or(u"") == symbol.value_or(u"") &&
            TextOf(kept_rows[i], kXmlDefinitionComment).value_or(u"") == comment.value_or(u"");
        if (!kept) {
            changes.push_back("judgement table row " + std::to_string(i + 1) + " (" +
                              platform::ToUtf8(kXmlDefinitionSymbol) + " " + Quoted(symbol) + ", " +
                              platform::ToUtf8(kXmlDefinitionComment) + " " + Quoted(comment) +
                              ") would not be saved as it stands");
        }
    }
}

}  // namespace

std::vector<std::string> ColumnChanges(const TDwXmlNode* file_column,
                                       const TDwXmlNode* kept_column) {
    std::vector<std::string> changes;
    // If the file has no column, nothing of it can be lost, whatever the kept column holds.
    if (file_column == nullptr) {
        return changes;
    }
    const auto file_header = TextOf(file_column, kXmlHeader);
    const auto kept_header = TextOf(kept_column, kXmlHeader);
    // A header is reported only when the file has one. A missing kept header counts as empty, so
    // an empty file header against none is no change.
    if (file_header && file_header != kept_header.value_or(u"")) {
        changes.push_back("the header " + Quoted(file_header) + " would be saved as " +
                          Quoted(kept_header.value_or(u"")));
    }
    CompareDefinitions(file_column, kept_column, changes);
    CompareRows(file_column, kept_column, changes);
    return changes;
}

}  // namespace lithonote::sdk
