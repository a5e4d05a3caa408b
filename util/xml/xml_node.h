// The XML element tree shared with the hosts: nodes own their children jointly through shared
// references; each node keeps a child cursor that the lookups move.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "util/xml/child_arrays.h"
#include "util/xml/xml_string.h"

namespace lithonote {

inline constexpr std::int32_t kXmlElement = 0;
inline constexpr std::int32_t kXmlProcessingInstruction = 1;  // "<?", also the XML declaration
inline constexpr std::int32_t kXmlDeclaration = 2;            // "<!" that is not a comment

// The attribute list of one tag, kept as its raw text: never split, decoded or encoded.
class TDwXmlAttribute {
  public:
    TDwXmlAttribute() = default;
    TDwXmlAttribute(const TDwXmlAttribute&) = default;
    TDwXmlAttribute& operator=(const TDwXmlAttribute&) = default;
    virtual ~TDwXmlAttribute() = default;

    TDwXmlString Text;
};

class TDwXmlNode;

// A node's children in document order, each held by a shared reference.
using TDwXmlChildren = std::vector<std::shared_ptr<TDwXmlNode>,
                                   xml_detail::ChildArrayAllocator<std::shared_ptr<TDwXmlNode>>>;

class TDwXmlNode {
  public:
    explicit TDwXmlNode(TDwXmlNode* parent = nullptr) : Parent(parent) {}
    TDwXmlNode(const TDwXmlNode&) = delete;
    TDwXmlNode& operator=(const TDwXmlNode&) = delete;
    // Releases the subtree without recursion, so any depth can be destroyed.
    virtual ~TDwXmlNode();

    // Appends a child element; the cursor stays on the child it was on, otherwise it becomes
    // before-first. The parent keeps the owning reference.
    TDwXmlNode* AddChild(std::u16string_view name) { return AddChild(TDwXmlString(name)); }
    TDwXmlNode* AddChild(TDwXmlString name);
    // First child of that name (cursor on it), or null (cursor before-first).
    TDwXmlNode* FindChild(std::u16string_view name);
    // Next child after the cursor with the name of the child under the cursor, or null.
    TDwXmlNode* FindNextChild();
    // The child after the cursor, or null at the end.
    TDwXmlNode* NextChild();
    void ResetCursor() { cursor_ = kBeforeFirst; }
    // Drops every child (the subtree goes when no one else holds it); cursor before-first.
    void ReleaseChildren();

    std::int32_t NodeType = kXmlElement;

  private:
    // The cursor's position and its at-end flag in one word: the flag set is kBeforeFirst;
    // otherwise on child cursor_ or, at the end, past-last. Declared here, it takes the room
    // after NodeType that 64-bit systems would leave empty; four thousand million children
    // would not fit in memory anyway.
    static constexpr std::uint32_t kBeforeFirst = 0xFFFFFFFF;
    std::uint32_t cursor_ = kBeforeFirst;

  public:
    TDwXmlString Name;
    TDwXmlString Text;
    TDwXmlAttribute Attribute;
    TDwXmlNode* Parent;
    TDwXmlChildren Children;
};

// A document: the nameless root whose children are the top-level nodes, the writer's options
// and the encoding code the text was read with or is written in.
struct TDwXmlDocument {
    TDwXmlDocument() = default;
    TDwXmlDocument(const TDwXmlDocument&) = delete;
    TDwXmlDocument& operator=(const TDwXmlDocument&) = delete;

    TDwXmlNode Root;
    std::u16string IndentUnit;
    bool CompactEmpty = false;
    std::int32_t Encoding = 1;
};

}  // namespace lithonote
