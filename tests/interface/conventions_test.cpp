// The hosts call their objects with the C convention (the caller removes the arguments). On
// 32-bit Windows a member function would otherwise take the compiler's own convention, and
// every call on a host's menu, boring, owner or drawing object would unbalance the stack.
// A compile-only check of the contract: a wrong convention fails the build of every preset,
// the hosts' 32-bit one included, and nothing of it is linked into an add-on.
#include <type_traits>

#include "interface/boring_data.h"
#include "interface/drawing.h"
#include "interface/host_menu.h"
#include "interface/owner_component.h"
#include "platform/clipboard.h"
#include "ui/model/presenter.h"
#include "util/json/json_values.h"

namespace lithonote {

static_assert(std::is_same_v<decltype(&TDrawingStyleSelector::SelectStyle),
                             void (LN_CDECL TDrawingStyleSelector::*)(std::int32_t)>);
static_assert(
    std::is_same_v<decltype(&TDrawingSurface::DrawCellText),
                   void (LN_CDECL TDrawingSurface::*)(std::int32_t, std::int32_t, std::int32_t,
                                                      std::int32_t, const HostString&)>);
static_assert(
    std::is_same_v<decltype(&TDrawingContext::ChooseSize),
                   std::int32_t (LN_CDECL TDrawingContext::*)(std::int32_t, std::int32_t)>);
static_assert(std::is_same_v<decltype(&THostMenuItem::SetTag),
                             void (LN_CDECL THostMenuItem::*)(std::int32_t)>);
static_assert(std::is_same_v<decltype(&THostMenu::Item),
                             THostMenuItem* (LN_CDECL THostMenu::*)(std::int32_t)>);
static_assert(
    std::is_same_v<decltype(&TAdditionalDataStore::Find),
                   TBasicAdditionalData* (LN_CDECL TAdditionalDataStore::*)(const HostString&)>);
static_assert(std::is_same_v<decltype(&TDwBasicJsonObject::Add),
                             bool (LN_CDECL TDwBasicJsonObject::*)(TDwBasicJsonObject*)>);
static_assert(std::is_same_v<decltype(&TOwnerComponent::Presenter),
                             ui::TPresenter* (LN_CDECL TOwnerComponent::*)()>);
static_assert(std::is_same_v<decltype(&TBoringData::AdditionalDataStore),
                             TAdditionalDataStore& (LN_CDECL TBoringData::*)()>);
// The shared base of the data objects: hosts call it on the add-ons' objects and the add-ons
// on the hosts' own.
static_assert(std::is_same_v<decltype(&TBasicAdditionalData::GetVersion),
                             std::int32_t (LN_CDECL TBasicAdditionalData::*)() const>);
static_assert(std::is_same_v<decltype(&TBasicAdditionalData::SetTag),
                             void (LN_CDECL TBasicAdditionalData::*)(std::int32_t)>);
// A host's own presenter, handed over by its owner component, and its clipboard.
static_assert(std::is_same_v<decltype(&ui::TPresenter::RunModal),
                             ui::TModalResult (LN_CDECL ui::TPresenter::*)(ui::TForm&)>);
static_assert(
    std::is_same_v<decltype(&ui::TPresenter::Show), void (LN_CDECL ui::TPresenter::*)(ui::TForm&)>);
static_assert(std::is_same_v<decltype(&ui::TPresenter::Forget),
                             void (LN_CDECL ui::TPresenter::*)(ui::TForm&)>);
static_assert(std::is_same_v<decltype(&ui::TPresenter::Changed),
                             void (LN_CDECL ui::TPresenter::*)(ui::TForm&, ui::TControl*)>);
static_assert(std::is_same_v<
              decltype(&ui::TPresenter::Message),
              platform::MessageBoxResult (LN_CDECL ui::TPresenter::*)(const ui::TMessageRequest&)>);
static_assert(std::is_same_v<decltype(&ui::TPresenter::ChooseFile),
                             bool (LN_CDECL ui::TPresenter::*)(ui::TFileDialog&)>);
static_assert(std::is_same_v<decltype(&ui::TPresenter::Clipboard),
                             platform::TClipboard& (LN_CDECL ui::TPresenter::*)()>);
static_assert(std::is_same_v<decltype(&platform::TClipboard::Text),
                             std::u16string (LN_CDECL platform::TClipboard::*)()>);
static_assert(std::is_same_v<decltype(&platform::TClipboard::SetText),
                             void (LN_CDECL platform::TClipboard::*)(const std::u16string&)>);

}  // namespace lithonote
