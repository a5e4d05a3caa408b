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

}  // namespace lithonote
