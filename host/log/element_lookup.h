// How the readers of a boring's log data take its elements: lookups that leave the nodes'
// cursors alone, trimmed texts, depths and counts with the files' blanks, and the readers of
// each part of the data, which ReadBoringLogData calls in turn.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/log/boring_log_data.h"
#include "util/xml/xml_node.h"

namespace lithonote::host::reading {

// The element's child of that name, or null.
const TDwXmlNode* ChildOf(const TDwXmlNode* node, std::u16string_view name);
// Calls visit on every element below the node in document order until it returns false,
// without recursion: a file may nest its elements as deep as memory allows.
void ForEachDescendant(const TDwXmlNode& node, const std::function<bool(const TDwXmlNode&)>& visit);
// The first element of that name anywhere below the node, or null.
const TDwXmlNode* DescendantOf(const TDwXmlNode* node, std::u16string_view name);
// The element children of that name, in document order.
std::vector<const TDwXmlNode*> ChildrenNamed(const TDwXmlNode* node, std::u16string_view name);

// The text without the blanks around it, full-width spaces and line breaks among them.
std::u16string_view TrimmedView(std::u16string_view text);
std::u16string Trimmed(std::u16string_view text);
std::u16string TextOf(const TDwXmlNode* node);
// The text of the element's child named prefix + rest ("色調" + "_下端深度").
std::u16string PartOf(const TDwXmlNode& node, std::u16string_view rest);
// The first of the named children that has a text.
std::u16string FirstText(const TDwXmlNode& node, std::initializer_list<std::u16string_view> names);

// Whether a number's field holds the files' "not measured": nines filling its whole part, at
// least that many of them, whatever decimals of nines or zeros follow (99.99, -99.99, 9999.00).
bool IsNines(std::u16string_view text, std::size_t least_whole_digits);

// A depth in metres * 10^5; none for a text that is not a number, and none for the nines that
// stand for a blank depth: three or more whole nines (999, 9999.00), or 99 with nines after the
// point (99.99). 99 and 99.00 are real depths of deep borings.
std::optional<ScaledDepth> DepthOf(const std::u16string& text);
// A groundwater level in metres under the ground; none when not measured (from two whole
// nines). A negative level stands above the ground (artesian water) and is a real one.
std::optional<ScaledDepth> LevelOf(const std::u16string& text);
// A count of plain digits, or none.
std::optional<std::int32_t> CountOf(const std::u16string& text);
// A whole number, decimals dropped ("450", "450.0"); none for blanks, nines of that many whole
// digits or more, and texts that are not numbers.
std::optional<std::int32_t> WholeOf(const std::u16string& text, std::size_t nines_digits);

// Entries closed by their bottom depth alone, each starting where the one before it ended (0
// for the first): the element's children of that name with their "_下端深度", in depth order.
// Entries whose text is blank still close the stretch above them but are left out.
std::vector<IntervalValue> IntervalsByBottom(
    const TDwXmlNode& core, std::u16string_view name,
    const std::function<std::u16string(const TDwXmlNode&)>& text_of);
// Entries with their own "_上端深度" and "_下端深度", in order of their tops; blank texts left
// out.
std::vector<IntervalValue> IntervalsOf(
    const TDwXmlNode& core, std::u16string_view name,
    const std::function<std::u16string(const TDwXmlNode&)>& text_of);

// A code's name from a short table, or none.
struct CodeName {
    std::u16string_view code;
    std::u16string_view name;
};
std::optional<std::u16string_view> NameOfCode(std::u16string_view code,
                                              std::initializer_list<CodeName> table);

// The parts of the data, each from the element that holds it: the title block (標題情報) for
// the header; the core information (コア情報) for the rest.
void ReadHeader(const TDwXmlNode* title, BoringLogData& data);
void ReadIntervals(const TDwXmlNode& core, BoringLogData& data);
void ReadCoreColumns(const TDwXmlNode& core, BoringLogData& data);
void ReadTests(const TDwXmlNode& core, bool millimetres, BoringLogData& data);
void ReadWater(const TDwXmlNode& core, BoringLogData& data);
void ReadInSitu(const TDwXmlNode& core, BoringLogData& data);

}  // namespace lithonote::host::reading
