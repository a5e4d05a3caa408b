/*
 * Implements TForm: showing, closing and freeing a form, routing the person's input to its
 * controls and actions, moving the focus, laying out aligned controls and working out the tab
 * order. Show and ShowModal both go through BeginShow, which records the presenter, pushes the
 * form on the module's list of open forms and points platform message boxes at the topmost one.
 * EndShow undoes both, and each path here that stops showing calls it before the presenter's
 * Forget. Perform counts nested input so that a Release made inside a handler only marks the form,
 * and the outermost Perform deletes it.
 */
#include "ui/model/form.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "platform/utf8.h"
#include "ui/model/presenter.h"

namespace lithonote::ui {
namespace {

// The forms shown in this module, the last shown on top: the module's message boxes go to
// its presenter while any is shown. Made when the module loads, so that it outlasts the
// module-wide objects made later (a window an add-on frees as it unloads still leaves it).
std::vector<TForm*> g_open_forms;

std::vector<TForm*>& OpenForms() {
    return g_open_forms;
}

// Installs the route for the topmost open form, or clears it when none is open; EndShow calls it
// again whenever the list changes.
void RouteMessages() {
    if (OpenForms().empty()) {
        platform::SetMessageBoxRoute(nullptr);
        return;
    }
    platform::SetMessageBoxRoute([](const std::u16string& text, const std::u16string& caption,
                                    platform::MessageBoxKind kind) {
        // The top form is read when a box is shown, not when the route is installed.
        TForm* top = OpenForms().back();
        // A presenter that shows boxes through the platform must not come back here.
        platform::SetMessageBoxRoute(nullptr);
        const auto result = top->Presenter().Message({text, caption, kind});
        // The box may have run handlers that showed or closed forms, so the route is rebuilt from
        // whatever forms are open now.
        RouteMessages();
        return result;
    });
}

// Where a control comes in the tab order: its own and its containers' positions, outermost
// first; containers outside the tab order come after the others, in creation order.
std::vector<std::int64_t> TabKey(const TControl& control, const std::vector<TControl*>& all) {
    // Built innermost first by inserting at the front. For example, a control with TabOrder 2 in a
    // panel with TabOrder 1 gets {1, 2}. A container with TabOrder -1 at creation index 3 gets
    // 2147483647 + 3, which fits only because the key is 64-bit.
    std::vector<std::int64_t> key;
    for (const TControl* c = &control; c != nullptr; c = c->Parent) {
        const auto index = std::find(all.begin(), all.end(), c) - all.begin();
        key.insert(key.begin(), c->TabOrder >= 0
                                    ? c->TabOrder
                                    : std::numeric_limits<std::int32_t>::max() + index);
    }
    return key;
}

}  // namespace

void TForm::AddControl(TControl& control, TControl* parent) {
    control.Parent = parent;
    // The back pointer is set and the control appended before Attached runs, so the control is
    // already registered when it is told.
    control.form_ = this;
    controls_.push_back(&control);
    control.Attached(*this);
}

TForm::~TForm() {
    if (presenter_ != nullptr) {
        // EndShow nulls presenter_, so the pointer is kept for Forget.
        TPresenter* presenter = presenter_;
        EndShow();
        presenter->Forget(*this);
    }
    // By the time this base destructor body runs, the members of a derived dialog, its controls
    // among them, have already been destroyed.
    if (OnDestroy) {
        OnDestroy(*this);
    }
}

TModalResult TForm::ShowModal(TPresenter& presenter) {
    // A form already shown is left as it is, and the caller gets Cancel.
    if (Showing()) {
        return TModalResult::Cancel;
    }
    ModalResult = TModalResult::None;
    BeginShow(presenter, true);
    const TModalResult result = presenter.RunModal(*this);
    // A result set while the form ran, by Close or a handler, wins. Otherwise the presenter's
    // result is used, and Cancel if that is None too.
    if (ModalResult == TModalResult::None) {
        ModalResult = result != TModalResult::None ? result : TModalResult::Cancel;
    }
    EndShow();
    presenter.Forget(*this);
    return ModalResult;
}

void TForm::Show(TPresenter& presenter) {
    if (Showing()) {
        Changed(nullptr);
        return;
    }
    BeginShow(presenter, false);
    presenter.Show(*this);
}

void TForm::BeginShow(TPresenter& presenter, bool modal) {
    // presenter_ is set first so that Showing() is true and Changed reaches the presenter during
    // the focusing and OnShow below.
    presenter_ = &presenter;
    modal_ = modal;
    Realign();
    OpenForms().push_back(this);
    // Boxes raised from OnShow already go to this presenter.
    RouteMessages();
    if (active_ == nullptr) {
        const auto order = TabOrder();
        const auto first = std::find_if(order.begin(), order.end(),
                                        [](const TControl* c) { return c->CanFocus(); });
        if (first != order.end()) {
            // Only when nothing has the focus yet: the first control in tab order that can take it
            // gets it, as if reached by keyboard.
            Focus(*first, true);
        }
    }
    if (OnShow) {
        OnShow(*this);
    }
}

void TForm::EndShow() {
    auto& open = OpenForms();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    // The route is rebuilt for the form now on top, or cleared.
    RouteMessages();
    presenter_ = nullptr;
    modal_ = false;
}

void TForm::Close() {
    bool can_close = true;
    if (OnCloseQuery) {
        // A handler sets can_close to false to keep the form open; then OnClose never runs.
        OnCloseQuery(*this, can_close);
    }
    if (!can_close) {
        return;
    }
    TCloseAction action = TCloseAction::Hide;
    if (OnClose) {
        OnClose(*this, action);
    }
    // A modal form is not hidden or freed here, even if OnClose chose Free.
    if (modal_) {
        // The modal loop ends; ShowModal hands the form back to its caller.
        if (ModalResult == TModalResult::None) {
            ModalResult = TModalResult::Cancel;
        }
        return;
    }
    if (presenter_ != nullptr) {
        TPresenter* presenter = presenter_;
        EndShow();
        presenter->Forget(*this);
    }
    if (action == TCloseAction::Free) {
        // This runs whether or not the form was shown.
        Release();
    }
}

void TForm::Release() {
    // While any Perform is on the stack, deleting would pull the form out from under the handler,
    // so the delete waits for the outermost Perform.
    if (perform_depth_ > 0) {
        release_pending_ = true;
        return;
    }
    // Valid only for a form made with new.
    delete this;
}

void TForm::Perform(const TInputEvent& event) {
    // The count rises with every nested Perform a handler starts; only the call that brings it
    // back to zero may delete.
    ++perform_depth_;
    try {
        // Only std::exception and its subclasses are caught; the error text becomes an Error box
        // with an empty caption.
        Route(event);
    } catch (const std::exception& error) {
        // As a framework does with an error in an event handler: the person is told, the
        // window goes on.
        ShowMessage(platform::FromUtf8(error.what()), u"", platform::MessageBoxKind::Error);
    }
    if (--perform_depth_ == 0 && release_pending_) {
        // Nothing of the form may be touched after this.
        delete this;
    }
}

void TForm::Route(const TInputEvent& event) {
    TControl* control = event.control;
    // Mouse and choose events are dropped for a missing, hidden or disabled control. Keys and text
    // ignore event.control and go by the focus instead.
    const bool usable = control != nullptr && control->Visible && control->Enabled;
    switch (event.kind) {
        case TInputKind::KeyDown:
            KeyDown(event.key, event.shift);
            return;
        case TInputKind::Text:
            if (active_ != nullptr && active_->Enabled) {
                active_->TypeText(event.text);
            }
            return;
        case TInputKind::MouseDown:
        case TInputKind::ContextMenu:
            if (!usable) {
                return;
            }
            // The focus moves before the control's own MouseDown, so the control sees itself
            // focused. A control that cannot take the focus passes it to the control it names, as
            // a label does.
            if (control->CanFocus()) {
                SetFocus(control);
            } else if (TControl* named = control->NamedControl()) {
                SetFocus(named);
            }
            if (event.kind == TInputKind::MouseDown) {
                control->MouseDown(event);
                return;
            }
            {
                // A context menu acts on the control as a full right click, down then up, before
                // OnPopup fires.
                TInputEvent right = event;
                right.button = TMouseButton::Right;
                right.kind = TInputKind::MouseDown;
                control->MouseDown(right);
                right.kind = TInputKind::MouseUp;
                control->MouseUp(right);
            }
            if (control->PopupMenu != nullptr && control->PopupMenu->OnPopup) {
                control->PopupMenu->OnPopup(*control->PopupMenu);
            }
            return;
        case TInputKind::MouseMove:
            if (usable) {
                control->MouseMove(event);
            }
            return;
        case TInputKind::MouseUp:
            if (usable) {
                control->MouseUp(event);
            }
            return;
        case TInputKind::Scroll:
            // No control keeps a view of its own to move yet.
            return;
        case TInputKind::Choose:
            if (usable) {
                SetFocus(control);
                control->Choose(event.index);
            }
            return;
        case TInputKind::MenuItem:
            if (event.item != nullptr && event.item->IsVisible()) {
                event.item->Click();
            }
            return;
        case TInputKind::CloseBox:
            Close();
            return;
    }
}

bool TForm::KeyDown(TKey key, TShiftState shift) {
    // A shortcut in the form's action list comes before the focused control.
    if (TAction* action = Actions.FindShortCut({key, shift})) {
        action->Execute();
        return true;
    }
    TControl* control = active_ != nullptr && active_->Enabled ? active_ : nullptr;
    if (control != nullptr) {
        if (control->OnKeyDown) {
            control->OnKeyDown(*control, key, shift);
            // The key is checked again after the handler, so a handler that clears it to None ends
            // it here.
            if (key == TKey::None) {
                return true;
            }
        }
        if (control->KeyDown(key, shift)) {
            return true;
        }
    }
    // Tab without Ctrl or Alt moves the focus, backwards with Shift.
    if (key == TKey::Tab && !Has(shift, TShiftState::Ctrl) && !Has(shift, TShiftState::Alt)) {
        MoveFocus(Has(shift, TShiftState::Shift));
        return true;
    }
    // A key that writes a character types it, as the platform turns such keys into characters.
    const auto code = static_cast<std::uint16_t>(key);
    const bool writes = key == TKey::Space || (code >= 0x30 && code <= 0x39) ||
                        (code >= static_cast<std::uint16_t>(TKey::A) &&
                         code <= static_cast<std::uint16_t>(TKey::Z));
    if (control != nullptr && writes && !Has(shift, TShiftState::Ctrl) &&
        !Has(shift, TShiftState::Alt)) {
        // Digit keys type the digit of the same code, '0' to '9'. Letters are lower case unless
        // Shift is held: TKey::A alone types "a", and with Shift "A".
        char16_t c = static_cast<char16_t>(code);
        if (c >= u'A' && c <= u'Z' && !Has(shift, TShiftState::Shift)) {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
        control->TypeText(std::u16string(1, c));
        return true;
    }
    // Nothing took the key.
    return false;
}

void TForm::MoveFocus(bool backwards) {
    std::vector<TControl*> order = TabOrder();
    order.erase(std::remove_if(order.begin(), order.end(),
                               [](const TControl* c) { return !c->CanFocus(); }),
                order.end());
    if (order.empty()) {
        return;
    }
    // A control's part (a grid's editor) stands where the control does.
    TControl* current = active_;
    // Walks up from the focused control to the nearest container in the order, so focus leaves a
    // part as it would leave the control that owns it.
    while (current != nullptr && std::find(order.begin(), order.end(), current) == order.end()) {
        current = current->Parent;
    }
    auto at = std::find(order.begin(), order.end(), current);
    // With no focus, or none in the order, both directions start at the first control.
    std::size_t index = 0;
    if (at != order.end()) {
        const auto position = static_cast<std::size_t>(at - order.begin());
        // Wraps both ways. With three controls, backwards from position 0 gives (0+3-1)%3 = 2, and
        // forwards from 2 gives 0.
        index = backwards ? (position + order.size() - 1) % order.size()
                          : (position + 1) % order.size();
    }
    Focus(order[index], true);
}

TPresenter& TForm::Presenter() const {
    return presenter_ != nullptr ? *presenter_ : ScreenlessPresenter();
}

platform::MessageBoxResult TForm::ShowMessage(const std::u16string& text,
                                              const std::u16string& caption,
                                              platform::MessageBoxKind kind) {
    return Presenter().Message({text, caption, kind});
}

bool TForm::Execute(TFileDialog& dialog) {
    return Presenter().ChooseFile(dialog);
}

void TForm::SetFocus(TControl* control) {
    Focus(control, false);
}

void TForm::Focus(TControl* control, bool by_keyboard) {
    // Focusing the control that already has the focus fires no events and sends no Changed.
    if (control == active_) {
        return;
    }
    // Focus moving into a child (a grid's editor) or back leaves the container entered: exit
    // and enter run only for the controls whose chain of containers the focus leaves or joins.
    const auto chain = [](TControl* c) {
        std::vector<TControl*> controls;
        for (; c != nullptr; c = c->Parent) {
            controls.push_back(c);
        }
        return controls;
    };
    const std::vector<TControl*> left = chain(active_);
    const std::vector<TControl*> joined = chain(control);
    const auto in = [](const std::vector<TControl*>& controls, TControl* c) {
        return std::find(controls.begin(), controls.end(), c) != controls.end();
    };
    // active_ changes before any event runs, so OnExit and OnEnter handlers see the new
    // ActiveControl.
    active_ = control;
    // Exits run innermost first. Going from a grid's editor E back to the grid G, left is {E, G}
    // and joined is {G}, so only E exits.
    for (TControl* c : left) {
        if (!in(joined, c)) {
            c->FocusLeft();
            if (c->OnExit) {
                c->OnExit(*c);
            }
        }
    }
    if (control != nullptr) {
        // Entered is called on the target alone, even when it was already in the chain left, as G
        // is in that example.
        control->Entered(by_keyboard);
        // Enters run outermost first, skipping containers the focus never left.
        for (auto it = joined.rbegin(); it != joined.rend(); ++it) {
            if (!in(left, *it) && (*it)->OnEnter) {
                (*it)->OnEnter(**it);
            }
        }
    }
    Changed(nullptr);
}

void TForm::Realign() {
    RealignChildren(nullptr, ClientWidth, ClientHeight);
}

void TForm::RealignChildren(TControl* parent, std::int32_t width, std::int32_t height) {
    std::int32_t top = 0;
    std::int32_t bottom = height;
    // Height 300 with a Top control of 30, a Bottom one of 20 and a Client one gives the client
    // Top 30 and Height 250. Every Client control of a container gets the same remaining space,
    // and controls aligned otherwise are left where they are.
    for (TAlign pass : {TAlign::Top, TAlign::Bottom, TAlign::Client}) {
        for (TControl* control : controls_) {
            if (control->Parent != parent || control->Align != pass || !control->Visible) {
                continue;
            }
            control->Left = 0;
            control->Width = width;
            if (pass == TAlign::Top) {
                control->Top = top;
                top += control->Height;
            } else if (pass == TAlign::Bottom) {
                bottom -= control->Height;
                control->Top = bottom;
            } else {
                control->Top = top;
                control->Height = std::max(bottom - top, 0);
            }
        }
    }
    // Every child is recursed into, aligned or not and visible or not, using the size just given
    // to it. Each level scans all controls, so layout grows with the square of the count.
    for (TControl* control : controls_) {
        if (control->Parent == parent) {
            RealignChildren(control, control->Width, control->Height);
        }
    }
}

void TForm::Changed(TControl* control) {
    if (presenter_ != nullptr) {
        presenter_->Changed(*this, control);
    }
}

std::vector<TControl*> TForm::TabOrder() const {
    std::vector<std::pair<std::vector<std::int64_t>, TControl*>> keyed;
    for (auto* control : controls_) {
        // Controls that cannot take the focus right now are still listed; BeginShow and MoveFocus
        // filter them with CanFocus.
        if (control->TabOrder >= 0) {
            keyed.emplace_back(TabKey(*control, controls_), control);
        }
    }
    // The sort is stable, so equal keys keep creation order. A container's key is a prefix of its
    // children's, so it sorts before them.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TControl*> order;
    for (const auto& entry : keyed) {
        order.push_back(entry.second);
    }
    return order;
}

TControl* TForm::FindControl(std::u16string_view name) const {
    for (auto* control : controls_) {
        if (control->Name == name) {
            return control;
        }
    }
    return nullptr;
}

const TLabel* TForm::LabelFor(const TControl& control) const {
    for (auto* candidate : controls_) {
        if (candidate->NamedControl() == &control) {
            // Assumes that only labels name another control.
            return static_cast<const TLabel*>(candidate);
        }
    }
    return nullptr;
}

}  // namespace lithonote::ui
