/*
 * Gives actions, action lists and menu trees their behaviour. An item bound to an action shows
 * that action's caption, shortcut, hint, visibility and enabled state, so changing the action
 * changes every item bound to it. FindPath walks a menu from its root item one caption at a time
 * through FindCaption, which matches a caption as shown, without its "&" marks, or in plain words.
 * Click runs the bound action's Execute or, for an unbound item, OnClick.
 */
#include "ui/model/actions.h"

namespace lithonote::ui {

bool TAction::Execute() {
    if (!Enabled || !OnExecute) {
        return false;
    }
    OnExecute(*this);
    return true;
}

// An empty shortcut matches nothing. When several actions share a shortcut, the first one added
// that is both visible and enabled wins.
TAction* TActionList::FindShortCut(TShortCut shortcut) const {
    if (shortcut.Empty()) {
        return nullptr;
    }
    for (TAction* action : actions_) {
        if (action->ShortCut == shortcut && action->Visible && action->Enabled) {
            return action;
        }
    }
    return nullptr;
}

TAction* TActionList::Find(std::u16string_view name) const {
    for (TAction* action : actions_) {
        if (action->Name == name) {
            return action;
        }
    }
    return nullptr;
}

// The parent owns its children through unique_ptr, so the reference returned stays valid as the
// vector grows. The action is only pointed to, so it must outlive the item.
TMenuItem& TMenuItem::Add(TAction& action, std::u16string name) {
    auto& item = *items_.emplace_back(std::make_unique<TMenuItem>());
    item.Action = &action;
    item.Name = std::move(name);
    return item;
}

TMenuItem& TMenuItem::Add(std::u16string caption, std::u16string name) {
    auto& item = *items_.emplace_back(std::make_unique<TMenuItem>());
    item.Caption = std::move(caption);
    item.Name = std::move(name);
    return item;
}

// A separator's caption is "-". Click and FindCaption skip it.
TMenuItem& TMenuItem::AddSeparator() {
    auto& item = Add(u"-");
    item.Separator = true;
    return item;
}

const std::u16string& TMenuItem::ShownCaption() const {
    return Action != nullptr ? Action->Caption : Caption;
}

TShortCut TMenuItem::ShownShortCut() const {
    return Action != nullptr ? Action->ShortCut : ShortCut;
}

const std::u16string& TMenuItem::ShownHint() const {
    return Action != nullptr ? Action->Hint : Hint;
}

bool TMenuItem::IsVisible() const {
    return Visible && (Action == nullptr || Action->Visible);
}

bool TMenuItem::IsEnabled() const {
    return Enabled && (Action == nullptr || Action->Enabled);
}

void TMenuItem::Click() {
    if (!IsEnabled() || Separator) {
        return;
    }
    if (Action != nullptr) {
        Action->Execute();
    } else if (OnClick) {
        OnClick(*this);
    }
}

TMenuItem* TMenuItem::FindCaption(std::u16string_view caption) const {
    for (const auto& item : items_) {
        if (!item->IsVisible() || item->Separator) {
            continue;
        }
        const std::u16string& shown = item->ShownCaption();
        if (shown == caption || StripAccelerator(shown) == caption ||
            PlainCaption(shown) == caption) {
            return item.get();
        }
    }
    return nullptr;
}

TMenuItem* TMenu::FindPath(const std::vector<std::u16string>& captions) const {
    const TMenuItem* item = &Items;
    for (const auto& caption : captions) {
        item = item->FindCaption(caption);
        if (item == nullptr) {
            return nullptr;
        }
    }
    // An empty path leaves the walk at the root item, which is answered as null rather than as an
    // item.
    return item == &Items ? nullptr : const_cast<TMenuItem*>(item);
}

std::u16string PlainCaption(std::u16string_view caption) {
    std::u16string text(caption);
    // "元に戻す(&U)": the accelerator in brackets goes with its brackets.
    for (std::size_t at = text.find(u"(&"); at != std::u16string::npos; at = text.find(u"(&")) {
        // Only a single unit between "(&" and ")" is removed, four units at a time. "開く(&O)..."
        // becomes "開く...", but "(&OK" with no closing bracket ends the loop and stays as it is.
        if (at + 3 >= text.size() || text[at + 3] != u')') {
            break;
        }
        text.erase(at, 4);
    }
    return StripAccelerator(text);
}

std::u16string StripAccelerator(std::u16string_view caption) {
    std::u16string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A lone "&" is dropped, and "&&" becomes one "&" with its second unit skipped. "Save &&
        // &Quit" becomes "Save & Quit", and a trailing "&" vanishes.
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&') {
                text.push_back(u'&');
                ++i;
            }
            continue;
        }
        text.push_back(caption[i]);
    }
    return text;
}

}  // namespace lithonote::ui
