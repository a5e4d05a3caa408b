// Undo by states: a state is a copy of a tracked object's contents, a manager makes and applies
// the states of its objects, and a history keeps the last changes as (before, after) pairs of
// shared states. Nothing here knows what a state holds; the manager subclasses do.
// Single-threaded: everything runs on the user-interface thread.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace lithonote {

class TDwBasicUndoRedoObjectManager;
class TUndoHistory;

// The tracked object a state belongs to (for grids, the grid). Opaque here: only the manager
// subclass knows what it points to.
using TUndoKey = void*;

namespace undo_detail {
// States may outlive their manager when a history is shared between undo sets; the manager
// clears this on destruction so that such states know they have none.
struct TManagerLink {
    TDwBasicUndoRedoObjectManager* Manager;
};
}  // namespace undo_detail

// One state of one key.
class TDwBasicUndoRedoObject {
  public:
    TDwBasicUndoRedoObject(TDwBasicUndoRedoObjectManager& manager, TUndoKey key);
    TDwBasicUndoRedoObject& operator=(const TDwBasicUndoRedoObject&) = delete;
    // Leaves the manager's list of states, moving the manager's cursor off this state.
    virtual ~TDwBasicUndoRedoObject();

    // The manager that made the state; null once that manager is destroyed.
    TDwBasicUndoRedoObjectManager* Manager() const;
    TUndoKey Key() const { return key_; }

  protected:
    // A copy has the same manager and key: what CloneState implementations start from.
    TDwBasicUndoRedoObject(const TDwBasicUndoRedoObject&) = default;

  private:
    std::shared_ptr<undo_detail::TManagerLink> link_;
    TUndoKey key_;
};

// The manager's list and the history's entries share states: a state lives while either holds it.
using TUndoState = std::shared_ptr<TDwBasicUndoRedoObject>;

// The states of one or more keys, in the order they were made, and the cursor on the current one.
class TDwBasicUndoRedoObjectManager {
  public:
    // Changes go to `history`, which the manager does not own. Without one nothing is recorded.
    explicit TDwBasicUndoRedoObjectManager(TUndoHistory* history);
    TDwBasicUndoRedoObjectManager(const TDwBasicUndoRedoObjectManager&) = delete;
    TDwBasicUndoRedoObjectManager& operator=(const TDwBasicUndoRedoObjectManager&) = delete;

    // A new state object with the contents, manager and key of `state`.
    virtual TUndoState CloneState(const TDwBasicUndoRedoObject& state) = 0;
    // Fills `state` from the key as it is now; true when done.
    virtual bool CaptureState(TUndoKey key, TDwBasicUndoRedoObject& state) = 0;
    // Puts the contents of `state` into the key.
    virtual void ApplyState(TUndoKey key, const TDwBasicUndoRedoObject& state) = 0;
    // States still held elsewhere (a shared history) are left without a manager.
    virtual ~TDwBasicUndoRedoObjectManager();

    // Tracks `key` from now on with `state`, a new state of this manager and key: captures the
    // key into it, adds the key unless tracked already, appends the state and makes it the
    // cursor. False, and nothing changes, when the state is null or not of this manager and key.
    bool RegisterKey(TUndoKey key, const TUndoState& state);

    // Records that the key changed: the key's most recent state at or before the cursor, and a
    // clone of it captured afresh from the key, which becomes the newest state and the cursor.
    // False when the key has no state there, there is no history, or the clone is not a state
    // of this manager and key.
    bool RecordChange(TUndoKey key);

    // Takes `state` out of the list of states. A cursor on it moves to the state before it in the
    // list, else the one after it, else nowhere. States not in the list are ignored.
    void RemoveState(const TDwBasicUndoRedoObject* state);

    TUndoHistory* History() const { return history_; }
    const std::vector<TUndoKey>& Keys() const { return keys_; }
    bool Tracks(TUndoKey key) const;
    const std::vector<TUndoState>& States() const { return states_; }
    bool Holds(const TDwBasicUndoRedoObject* state) const;
    TDwBasicUndoRedoObject* Cursor() const { return cursor_; }

  protected:
    // RecordChange with the new state made from the clone by `change` instead of a capture of the
    // whole key, for changes whose extent the caller knows (one cell of a grid).
    bool RecordChangeBy(TUndoKey key, const std::function<void(TDwBasicUndoRedoObject&)>& change);

  private:
    friend class TDwBasicUndoRedoObject;
    friend class TUndoHistory;

    void SetCursor(TDwBasicUndoRedoObject* state) { cursor_ = state; }

    TUndoHistory* history_;
    std::vector<TUndoKey> keys_;
    std::vector<TUndoState> states_;
    // Not owning: a state that dies while it is the cursor moves the cursor first.
    TDwBasicUndoRedoObject* cursor_ = nullptr;
    std::shared_ptr<undo_detail::TManagerLink> link_;
};

struct TUndoEntry {
    TUndoState Before;
    TUndoState After;
};

// The last changes of one undo set (or of several that share it), oldest first.
class TUndoHistory {
  public:
    static constexpr std::int32_t kLimit = 10;

    TUndoHistory() = default;
    TUndoHistory(const TUndoHistory&) = delete;
    TUndoHistory& operator=(const TUndoHistory&) = delete;

    // Drops the undone entries (their after-states leave their managers' lists), appends the
    // pair, drops the oldest entries beyond the limit (their before-states leave their managers'
    // lists) and makes the new entry current. True; false, and nothing changes, for a null state.
    bool Add(TUndoState before, TUndoState after);

    // Puts the current entry's before-state back into its key and steps back one entry. Fails
    // (false, nothing applied, index kept) with nothing to undo, when the before-state has left
    // its manager's list (the manager's cursor then moves to the after-state), or when its
    // manager is gone.
    bool Undo();

    // Forgets every entry; the states stay in their managers' lists.
    void Clear();

    const std::deque<TUndoEntry>& Entries() const { return entries_; }
    // The entry an undo would take back; -1 when there is none.
    std::int32_t CurrentIndex() const { return current_; }
    std::int32_t Limit() const { return kLimit; }

  private:
    std::deque<TUndoEntry> entries_;
    std::int32_t current_ = -1;
};

// Owns the history of an undo set. Grid sets add their manager.
class TBasicUndoSet {
  public:
    // With a history of its own, empty.
    TBasicUndoSet();
    TBasicUndoSet(const TBasicUndoSet&) = delete;
    TBasicUndoSet& operator=(const TBasicUndoSet&) = delete;
    virtual ~TBasicUndoSet();

    TUndoHistory& History() const { return *history_; }
    bool OwnsHistory() const { return own_history_ != nullptr; }

  protected:
    // Uses `shared` without owning it, so that several sets can share one history; with null,
    // a history of its own.
    explicit TBasicUndoSet(TUndoHistory* shared);

  private:
    std::unique_ptr<TUndoHistory> own_history_;
    TUndoHistory* history_;
};

}  // namespace lithonote
