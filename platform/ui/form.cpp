/*
 * Implements the form model and its controls: edits filter typed keys, combo boxes clamp a
 * selection, and the form answers presenters' queries by scanning its registered controls in
 * creation order.
 */
#include "platform/ui/form.h"

#include <algorithm>

#include "platform/ui/presenter.h"

namespace lithonote::ui {

void TEdit::Type(std::u16string_view typed) {
    for (const char16_t c : typed) {
        // With DigitsOnly, other characters are dropped and the rest are still appended: typing
        // "a1b2" after "7" leaves "712".
        if (!DigitsOnly || (c >= u'0' && c <= u'9')) {
            Text.push_back(c);
        }
    }
}

void TComboBox::Select(std::int32_t index) {
    // Any index outside the items clears the selection: with 3 items, 3 or -2 gives -1.
    ItemIndex = index >= 0 && static_cast<std::size_t>(index) < Items.size() ? index : -1;
}

TModalResult TForm::ShowModal(TPresenter& presenter) {
    // The field reads None while the presenter runs, then holds its answer.
    ModalResult = TModalResult::None;
    ModalResult = presenter.ShowModal(*this);
    return ModalResult;
}

std::vector<TControl*> TForm::TabOrder() const {
    std::vector<TControl*> order;
    for (auto* control : controls_) {
        if (control->TabOrder >= 0) {
            order.push_back(control);
        }
    }
    // Stable, so controls with equal TabOrder values keep their creation order.
    std::stable_sort(order.begin(), order.end(), [](const TControl* a, const TControl* b) {
        return a->TabOrder < b->TabOrder;
    });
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
        if (candidate->Kind() == TControlKind::Label) {
            const auto* label = static_cast<const TLabel*>(candidate);
            if (label->FocusControl == &control) {
                return label;
            }
        }
    }
    return nullptr;
}

}  // namespace lithonote::ui
