// Commands of a form: actions shared by the main menu, the context menus and the keyboard,
// and menus as trees of items bound to them.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/model/input.h"

namespace lithonote::ui {

class TAction {
  public:
    TAction() = default;
    TAction(std::u16string name, std::u16string caption, TShortCut shortcut = {})
        : Name(std::move(name)), Caption(std::move(caption)), ShortCut(shortcut) {}
    TAction(const TAction&) = delete;
    TAction& operator=(const TAction&) = delete;

    // Runs OnExecute when the action is enabled; whether it ran.
    bool Execute();

    std::u16string Name;
    // With its accelerator: "元に戻す(&U)".
    std::u16string Caption;
    TShortCut ShortCut;
    // "short|long": the short part for tool tips, the long one for the status bar.
    std::u16string Hint;
    std::u16string Category;
    bool Visible = true;
    bool Enabled = true;
    std::function<void(TAction&)> OnExecute;
};

class TActionList {
  public:
    void Add(TAction& action) { actions_.push_back(&action); }
    const std::vector<TAction*>& Actions() const { return actions_; }
    // The visible and enabled action with that shortcut, or null.
    TAction* FindShortCut(TShortCut shortcut) const;
    TAction* Find(std::u16string_view name) const;

  private:
    std::vector<TAction*> actions_;
};

class TMenuItem {
  public:
    TMenuItem() = default;
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    // Adds a child item: bound to an action, with a caption of its own, or a separator.
    TMenuItem& Add(TAction& action, std::u16string name = {});
    TMenuItem& Add(std::u16string caption, std::u16string name = {});
    TMenuItem& AddSeparator();

    // What the item shows and does: the action's when it has one.
    const std::u16string& ShownCaption() const;
    TShortCut ShownShortCut() const;
    const std::u16string& ShownHint() const;
    bool IsVisible() const;
    bool IsEnabled() const;
    // Runs the action or OnClick, when the item is enabled.
    void Click();

    const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return items_; }
    // The visible child whose caption is the text: as shown, without its "&" marks, or plain.
    TMenuItem* FindCaption(std::u16string_view caption) const;

    std::u16string Name;
    std::u16string Caption;
    TShortCut ShortCut;
    std::u16string Hint;
    TAction* Action = nullptr;
    bool Separator = false;
    bool Visible = true;
    bool Enabled = true;
    std::function<void(TMenuItem&)> OnClick;

  private:
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

// A menu bar or a context menu: the root item's children are its items.
class TMenu {
  public:
    explicit TMenu(std::u16string name) : Name(std::move(name)) {}
    TMenu(const TMenu&) = delete;
    TMenu& operator=(const TMenu&) = delete;

    // The item at the end of the caption path, visible all the way; null when there is none.
    TMenuItem* FindPath(const std::vector<std::u16string>& captions) const;

    std::u16string Name;
    TMenuItem Items;
};

class TMainMenu : public TMenu {
  public:
    using TMenu::TMenu;
};

class TPopupMenu : public TMenu {
  public:
    using TMenu::TMenu;
    // Runs before the menu opens, to show and hide items for where it was asked.
    std::function<void(TPopupMenu&)> OnPopup;
};

// A caption without its "&" accelerator marks ("&&" stays one "&").
std::u16string StripAccelerator(std::u16string_view caption);
// A caption as plain words: also without a bracketed accelerator ("元に戻す(&U)": "元に戻す").
std::u16string PlainCaption(std::u16string_view caption);

}  // namespace lithonote::ui
