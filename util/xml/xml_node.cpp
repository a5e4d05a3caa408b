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
    // Children go from the last one on. One that only this release holds and that has children
    // of its own is entered first, its Parent made the way back (it is about to go), and goes
    // once its own are gone. So the call stack stays flat at any depth, and nothing is
    // allocated: a destructor calls this, and memory may have run out.
    TDwXmlNode* top = this;
    for (;;) {
        if (!top->Children.empty()) {
            std::shared_ptr<TDwXmlNode>& last = top->Children.back();
            if (last != nullptr && last.use_count() == 1 && !last->Children.empty()) {
                last->Parent = top;
                top = last.get();
            } else {
                top->Children.pop_back();
            }
        } else if (top != this) {
            TDwXmlNode* const up = top->Parent;
            up->Children.pop_back();
            top = up;
        } else {
            break;
        }
    }
    TDwXmlChildren().swap(Children);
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
