/*
 * Links states, their manager and the history through shared ownership. A manager and every state
 * it makes hold the same TManagerLink, so a state can find its manager, or learn it is gone,
 * without owning it. The manager's list and the history's entries share states, and a dying state
 * asks its manager to drop it and moves the cursor off it. Recording clones the key's state at or
 * before the cursor and pushes the pair to the history. Undo applies the before-state after moving
 * the cursor onto it.
 */
#include "util/undo/undo_redo.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace lithonote {

TDwBasicUndoRedoObject::TDwBasicUndoRedoObject(TDwBasicUndoRedoObjectManager& manager, TUndoKey key)
    : link_(manager.link_), key_(key) {}

TDwBasicUndoRedoObject::~TDwBasicUndoRedoObject() {
    if (TDwBasicUndoRedoObjectManager* manager = Manager()) {
        manager->RemoveState(this);
        // A cursor outside the list (an undo that failed moves it there) must not dangle.
        if (manager->cursor_ == this) {
            manager->cursor_ = manager->states_.empty() ? nullptr : manager->states_.back().get();
        }
    }
}

TDwBasicUndoRedoObjectManager* TDwBasicUndoRedoObject::Manager() const {
    return link_->Manager;
}

TDwBasicUndoRedoObjectManager::TDwBasicUndoRedoObjectManager(TUndoHistory* history)
    : history_(history), link_(std::make_shared<undo_detail::TManagerLink>()) {
    link_->Manager = this;
}

TDwBasicUndoRedoObjectManager::~TDwBasicUndoRedoObjectManager() {
    // Before the list goes: its states' destructors must not reach back into a dying manager.
    link_->Manager = nullptr;
    cursor_ = nullptr;
}

bool TDwBasicUndoRedoObjectManager::Tracks(TUndoKey key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

bool TDwBasicUndoRedoObjectManager::Holds(const TDwBasicUndoRedoObject* state) const {
    return std::any_of(states_.begin(), states_.end(),
                       [state](const TUndoState& held) { return held.get() == state; });
}

bool TDwBasicUndoRedoObjectManager::RegisterKey(TUndoKey key, const TUndoState& state) {
    if (state == nullptr || state->Manager() != this || state->Key() != key) {
        return false;
    }
    CaptureState(key, *state);
    if (!Tracks(key)) {
        keys_.push_back(key);
    }
    // Registering a key again appends another state, while keys_ still holds that key only once.
    states_.push_back(state);
    cursor_ = state.get();
    return true;
}

bool TDwBasicUndoRedoObjectManager::RecordChange(TUndoKey key) {
    return RecordChangeBy(key, [this, key](TDwBasicUndoRedoObject& made) {
        // A failed capture still leaves the clone's contents, a faithful older copy.
        CaptureState(key, made);
    });
}

bool TDwBasicUndoRedoObjectManager::RecordChangeBy(
    TUndoKey key, const std::function<void(TDwBasicUndoRedoObject&)>& change) {
    if (history_ == nullptr || states_.empty()) {
        return false;
    }
    // From the cursor back to the oldest state; a cursor outside the list starts at the newest.
    auto from = std::find_if(states_.rbegin(), states_.rend(),
                             [this](const TUndoState& held) { return held.get() == cursor_; });
    if (from == states_.rend()) {
        from = states_.rbegin();
    }
    const auto found = std::find_if(from, states_.rend(),
                                    [key](const TUndoState& held) { return held->Key() == key; });
    if (found == states_.rend()) {
        return false;
    }
    // `before` is the listed state itself, not a copy, so the same object can be the after-state
    // of one entry and the before-state of the next.
    TUndoState before = *found;
    TUndoState made = CloneState(*before);
    if (made == nullptr || made->Manager() != this || made->Key() != key) {
        return false;
    }
    change(*made);
    // The clone becomes the newest state and the cursor, so the next record for this key starts
    // from it.
    states_.push_back(made);
    cursor_ = made.get();
    // The history may drop undone or surplus entries here, and states losing their last holder
    // then call back into RemoveState.
    history_->Add(std::move(before), std::move(made));
    return true;
}

void TDwBasicUndoRedoObjectManager::RemoveState(const TDwBasicUndoRedoObject* state) {
    const auto at = std::find_if(states_.begin(), states_.end(),
                                 [state](const TUndoState& held) { return held.get() == state; });
    if (at == states_.end()) {
        return;
    }
    // Kept until the list is consistent again: the state's destructor calls back in.
    const TUndoState leaving = std::move(*at);
    const auto index = at - states_.begin();
    states_.erase(at);
    if (cursor_ == state) {
        // With [S0, S1, S2, S3] and the cursor on S2, removing S2 leaves the cursor on S1;
        // removing S0 while it is the cursor moves the cursor to the new front, S1.
        if (index > 0) {
            cursor_ = states_[static_cast<std::size_t>(index - 1)].get();
        } else {
            cursor_ = states_.empty() ? nullptr : states_.front().get();
        }
    }
}

bool TUndoHistory::Add(TUndoState before, TUndoState after) {
    if (before == nullptr || after == nullptr) {
        return false;
    }
    // Entries after current_ are the undone ones: with current_ at 2 of 5 entries, entries 3 and 4
    // are dropped.
    const auto kept = static_cast<std::size_t>(current_ + 1);
    while (entries_.size() > kept) {
        // Kept until the state has left its list: the entry may hold its last reference.
        const TUndoEntry dropped = std::move(entries_.back());
        entries_.pop_back();
        // Only the after-state is taken out, since the dropped entry's before-state may still be
        // the after-state of the entry kept before it.
        if (TDwBasicUndoRedoObjectManager* manager = dropped.After->Manager()) {
            manager->RemoveState(dropped.After.get());
        }
    }
    entries_.push_back({std::move(before), std::move(after)});
    // With kLimit at 10, the eleventh pair pushes the oldest out, and its before-state leaves its
    // manager's list.
    while (entries_.size() > static_cast<std::size_t>(kLimit)) {
        const TUndoEntry dropped = std::move(entries_.front());
        entries_.pop_front();
        if (TDwBasicUndoRedoObjectManager* manager = dropped.Before->Manager()) {
            manager->RemoveState(dropped.Before.get());
        }
    }
    // The new entry is current even after entries at the front were dropped.
    current_ = static_cast<std::int32_t>(entries_.size()) - 1;
    return true;
}

bool TUndoHistory::Undo() {
    if (current_ < 0 || static_cast<std::size_t>(current_) >= entries_.size()) {
        return false;
    }
    const TUndoEntry& entry = entries_[static_cast<std::size_t>(current_)];
    TDwBasicUndoRedoObjectManager* manager = entry.Before->Manager();
    if (manager == nullptr) {
        return false;
    }
    // When the cursor rests elsewhere, for example after another key's change, it is moved onto
    // the before-state first, provided the manager still lists that state.
    if (manager->Cursor() != entry.Before.get()) {
        if (!manager->Holds(entry.Before.get())) {
            // The cursor only ever rests on the manager's own states (they reset it as they die).
            if (entry.After->Manager() == manager) {
                manager->SetCursor(entry.After.get());
            }
            return false;
        }
        manager->SetCursor(entry.Before.get());
    }
    // A key that was never registered gets nothing applied, yet the undo still counts as done and
    // the index steps back.
    if (manager->Tracks(entry.Before->Key())) {
        manager->ApplyState(entry.Before->Key(), *entry.Before);
    }
    --current_;
    return true;
}

void TUndoHistory::Clear() {
    entries_.clear();
    current_ = -1;
}

TBasicUndoSet::TBasicUndoSet() : TBasicUndoSet(nullptr) {}

TBasicUndoSet::TBasicUndoSet(TUndoHistory* shared) : history_(shared) {
    // The owned history is created before history_ is pointed at it, so History() always has a
    // target.
    if (history_ == nullptr) {
        own_history_ = std::make_unique<TUndoHistory>();
        history_ = own_history_.get();
    }
}

TBasicUndoSet::~TBasicUndoSet() = default;

}  // namespace lithonote
