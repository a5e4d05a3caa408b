/*
 * Builds Windows menus from a form's menu model and maps command identifiers back to model items.
 * AddMenuItems walks the visible items recursively. Each command item is kept in a vector, and its
 * identifier is a base plus its index. The main menu and popups use separate bases and vectors
 * kept in the form's windows. SyncMainMenu compares a text signature of what the menu shows with
 * the one stored at the last build, and replaces the window's menu only when they differ.
 * ChoosePopupItem builds, tracks and destroys a popup, then looks up the identifier returned.
 */
#include "ui/win32/menus.h"

#include <string>
#include <vector>

#include "ui/model/form.h"

namespace lithonote::ui::win32 {
namespace {

// Menu command identifiers: the main menu's from here, a context menu's from kFirstPopupCommand.
constexpr UINT kFirstMenuCommand = 1000;
// The two bases keep main-menu and popup identifiers apart.
constexpr UINT kFirstPopupCommand = 30000;

// The tab puts the shortcut text in the menu's shortcut column.
std::u16string MenuText(const TMenuItem& item) {
    std::u16string text = item.ShownCaption();
    if (const auto shortcut = item.ShownShortCut(); !shortcut.Empty()) {
        // Appended piece by piece: a temporary here trips the cross compiler's overlap check.
        text.push_back(u'\t');
        text.append(ShortCutText(shortcut));
    }
    return text;
}

// Builds the items of a menu, numbering the commands from first.
void AddMenuItems(HMENU menu, const TMenuItem& parent, std::vector<TMenuItem*>& commands,
                  UINT first) {
    for (const auto& child : parent.Items()) {
        if (!child->IsVisible()) {
            continue;
        }
        if (child->Separator) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const UINT state = child->IsEnabled() ? MF_ENABLED : MF_GRAYED;
        const std::u16string text = MenuText(*child);
        // A submenu shares the same vector and base, so identifiers stay unique across the whole
        // tree.
        if (!child->Items().empty()) {
            HMENU sub = ::CreatePopupMenu();
            AddMenuItems(sub, *child, commands, first);
            ::AppendMenuW(menu, MF_POPUP | state, reinterpret_cast<UINT_PTR>(sub), Wide(text));
            continue;
        }
        commands.push_back(child.get());
        // Example: with base 1000, the third command added gets 1002.
        const UINT id = first + static_cast<UINT>(commands.size() - 1);
        ::AppendMenuW(menu, MF_STRING | state, id, Wide(text));
    }
}

// What a menu shows, to rebuild it only when that changed.
void MenuSignature(const TMenuItem& parent, std::u16string& signature) {
    for (const auto& child : parent.Items()) {
        // Hidden items count too, and braces wrap each item's children, so a visible, enabled
        // "Open" with none adds "veOpen\n{}".
        signature += child->IsVisible() ? u"v" : u"h";
        signature += child->IsEnabled() ? u"e" : u"d";
        signature += MenuText(*child) + u"\n{";
        MenuSignature(*child, signature);
        signature += u"}";
    }
}

TMenuItem* CommandItem(const std::vector<TMenuItem*>& commands, UINT first, UINT id) {
    // The id is checked against first before subtracting, so the unsigned difference cannot wrap.
    // A dismissed popup's 0 falls below the base and gives null.
    if (id < first || id - first >= commands.size()) {
        return nullptr;
    }
    return commands[id - first];
}

}  // namespace

HMENU MakeMainMenu(TFormWindows& windows) {
    const TForm& form = *windows.form;
    if (form.Menu == nullptr) {
        return nullptr;
    }
    HMENU menu = ::CreateMenu();
    // Clearing first makes identifiers restart at the base.
    windows.menu_commands.clear();
    AddMenuItems(menu, form.Menu->Items, windows.menu_commands, kFirstMenuCommand);
    windows.menu_signature.clear();
    MenuSignature(form.Menu->Items, windows.menu_signature);
    return menu;
}

void SyncMainMenu(TFormWindows& windows) {
    const TForm& form = *windows.form;
    if (form.Menu == nullptr) {
        return;
    }
    std::u16string signature;
    MenuSignature(form.Menu->Items, signature);
    if (signature == windows.menu_signature) {
        return;
    }
    HMENU menu = MakeMainMenu(windows);
    // The new menu is set before the old one is destroyed.
    HMENU old = ::GetMenu(windows.window);
    ::SetMenu(windows.window, menu);
    if (old != nullptr) {
        ::DestroyMenu(old);
    }
}

TMenuItem* MainMenuItem(const TFormWindows& windows, UINT id) {
    return CommandItem(windows.menu_commands, kFirstMenuCommand, id);
}

TMenuItem* ChoosePopupItem(TFormWindows& windows, const TControl& control, HWND window,
                           POINT client) {
    if (control.PopupMenu == nullptr) {
        return nullptr;
    }
    HMENU menu = ::CreatePopupMenu();
    windows.popup_commands.clear();
    AddMenuItems(menu, control.PopupMenu->Items, windows.popup_commands, kFirstPopupCommand);
    POINT screen = client;
    ::ClientToScreen(window, &screen);
    // TPM_RETURNCMD returns the chosen identifier directly instead of sending WM_COMMAND, or 0
    // when nothing was chosen.
    const auto chosen = static_cast<UINT>(::TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, windows.window, nullptr));
    ::DestroyMenu(menu);
    return CommandItem(windows.popup_commands, kFirstPopupCommand, chosen);
}

}  // namespace lithonote::ui::win32
