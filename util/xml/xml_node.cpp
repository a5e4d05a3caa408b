#include "util/xml/xml_node.h"

#include <utility>

namespace lithonote {

// The record hosts share: a string is one pointer, and the node's size is part of the SDK's
// version.
static_assert(sizeof(TDwXmlString) == sizeof(void*));
static_assert(sizeof(TDwXmlNode) == (sizeof(void*) == 8 ? 80 : 44));

TDwXmlNode::~TDwXmlNode() {
    // Most nodes have no children, or gave them to the release of their parent.
    if (!Children.empty()) {
        ReleaseChildren();
    }
}

void TDwXmlNode::ReleaseChildren() {
    cursor_ = kBeforeFirst;
    if (Children.empty()) {
        return;
    }
    // A node whose last reference goes here first hands its children array to this stack, so
    // that its own destructor finds nothing to release and the call stack stays flat at any
    // depth. An array leaves the stack as soon as its last child is taken: a chain of single
    // children needs one entry.
    // The array's place of its next child and its end are kept: a moved array keeps its
    // elements where they are.
    struct Level {
        TDwXmlChildren children;
        std::shared_ptr<TDwXmlNode>* next;
        std::shared_ptr<TDwXmlNode>* end;
    };
    std::vector<Level> levels;
    const auto take = [&levels](TDwXmlChildren& children) {
        Level& level = levels.emplace_back(Level{std::move(children), nullptr, nullptr});
        children.clear();
        level.next = level.children.data();
        level.end = level.next + level.children.size();
    };
    take(Children);
    while (!levels.empty()) {
        Level& level = levels.back();
        std::shared_ptr<TDwXmlNode> child = std::move(*level.next++);
        if (level.next == level.end) {
            levels.pop_back();
        }
        if (child && child.use_count() == 1 && !child->Children.empty()) {
            take(child->Children);
        }
    }
}

TDwXmlNode* TDwXmlNode::AddChild(TDwXmlString name) {
    auto child = std::make_shared<TDwXmlNode>(this);
    child->Name = std::move(name);
    const bool on_a_child = cursor_ < Children.size();
    Children.push_back(std::move(child));
    // A cursor on a child stays on it; past-last becomes before-first.
    if (!on_a_child) {
        cursor_ = kBeforeFirst;
    }
    return Children.back().get();
}

TDwXmlNode* TDwXmlNode::FindChild(std::u16string_view name) {
    cursor_ = kBeforeFirst;
    for (std::size_t i = 0; i < Children.size(); ++i) {
        if (Children[i]->Name == name) {
            cursor_ = static_cast<std::uint32_t>(i);
            return Children[i].get();
        }
    }
    return nullptr;
}

TDwXmlNode* TDwXmlNode::FindNextChild() {
    // Nothing from before-first or past-last.
    if (cursor_ >= Children.size()) {
        return nullptr;
    }
    const TDwXmlString& name = Children[cursor_]->Name;
    const std::size_t from = ++cursor_;
    for (std::size_t i = from; i < Children.size(); ++i) {
        if (Children[i]->Name == name) {
            cursor_ = static_cast<std::uint32_t>(i);
            return Children[i].get();
        }
    }
    return nullptr;
}

TDwXmlNode* TDwXmlNode::NextChild() {
    if (cursor_ == kBeforeFirst) {
        if (Children.empty()) {
            return nullptr;
        }
        cursor_ = 0;
        return Children.front().get();
    }
    if (cursor_ >= Children.size()) {
        return nullptr;
    }
    ++cursor_;
    return cursor_ < Children.size() ? Children[cursor_].get() : nullptr;
}

}  // namespace lithonote
