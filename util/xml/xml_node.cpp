#include "util/xml/xml_node.h"

#include <optional>
#include <utility>

namespace lithonote {

TDwXmlNode::~TDwXmlNode() {
    ReleaseChildren();
}

void TDwXmlNode::ReleaseChildren() {
    cursor_before_first_ = true;
    if (Children.empty()) {
        return;
    }
    // A node whose last reference we drop first hands its children to this list, so that its
    // own destructor finds nothing to release and the stack stays flat at any depth.
    std::vector<std::shared_ptr<TDwXmlNode>> pending = std::move(Children);
    Children.clear();
    for (std::size_t i = 0; i < pending.size(); ++i) {
        std::shared_ptr<TDwXmlNode> child = std::move(pending[i]);
        if (child && child.use_count() == 1) {
            for (auto& grandchild : child->Children) {
                pending.push_back(std::move(grandchild));
            }
            child->Children.clear();
        }
    }
}

TDwXmlNode* TDwXmlNode::AddChild(std::u16string&& name) {
    std::optional<std::size_t> remembered;
    if (!cursor_before_first_ && cursor_ < Children.size()) {
        remembered = cursor_;
    }
    auto child = std::make_shared<TDwXmlNode>(this);
    child->Name = std::move(name);
    Children.push_back(std::move(child));
    if (remembered) {
        cursor_ = *remembered;
        cursor_before_first_ = false;
    } else {
        cursor_before_first_ = true;
    }
    return Children.back().get();
}

TDwXmlNode* TDwXmlNode::FindChild(const std::u16string& name) {
    cursor_before_first_ = true;
    for (std::size_t i = 0; i < Children.size(); ++i) {
        if (Children[i]->Name == name) {
            cursor_ = i;
            cursor_before_first_ = false;
            return Children[i].get();
        }
    }
    return nullptr;
}

TDwXmlNode* TDwXmlNode::FindNextChild() {
    if (cursor_before_first_ || cursor_ >= Children.size()) {
        return nullptr;
    }
    const std::u16string& name = Children[cursor_]->Name;
    const std::size_t from = ++cursor_;
    for (std::size_t i = from; i < Children.size(); ++i) {
        if (Children[i]->Name == name) {
            cursor_ = i;
            return Children[i].get();
        }
    }
    return nullptr;
}

TDwXmlNode* TDwXmlNode::NextChild() {
    if (cursor_before_first_) {
        if (Children.empty()) {
            return nullptr;
        }
        cursor_before_first_ = false;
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
