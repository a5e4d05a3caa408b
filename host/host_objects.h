// lnhost's own host objects: a boring with its additional-data store, and the owner component
// under which the add-ons show their dialogs.
#pragma once
#include <map>

#include "interface/boring_data.h"
#include "interface/owner_component.h"

namespace lithonote::host {

// The store does not own its objects: they are the data add-on's, made and destroyed by it.
class HostBoring final : public TBoringData, private TAdditionalDataStore {
  public:
    TAdditionalDataStore& LN_CDECL AdditionalDataStore() override { return *this; }
    void Keep(const HostString& identifier, TBasicAdditionalData* object) {
        objects_[identifier] = object;
    }

  private:
    TBasicAdditionalData* LN_CDECL Find(const HostString& identifier) override {
        const auto found = objects_.find(identifier);
        return found == objects_.end() ? nullptr : found->second;
    }
    std::map<HostString, TBasicAdditionalData*> objects_;
};

// The dialogs go through the given presenter (null: the add-on's own), owned by the given
// native window (null: none).
class HostOwner final : public TOwnerComponent {
  public:
    explicit HostOwner(ui::TPresenter* presenter, void* window = nullptr)
        : presenter_(presenter), window_(window) {}
    void* LN_CDECL WindowHandle() override { return window_; }
    ui::TPresenter* LN_CDECL Presenter() override { return presenter_; }

  private:
    ui::TPresenter* presenter_;
    void* window_;
};

}  // namespace lithonote::host
