/*
 * Tests the undo machinery, in which a manager keeps a list of captured states for its registered
 * keys plus a cursor on the current one. Each recorded change adds an entry with before and after
 * states to a history that several managers can share. A key must be registered before its changes
 * can be recorded. An undo applies the entry's before state through the manager that recorded it
 * and moves the history's index back; it fails and changes nothing when that state has left its
 * manager's list or the manager is gone. The history keeps ten entries, and when it drops the
 * oldest one, that entry's before state leaves the list.
 */
#include "util/undo/undo_redo.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace lithonote {
namespace {

// The tracked object of these tests: a list of numbers.
struct Numbers {
    std::vector<int> Values;
};

// A captured copy of the list, bound at construction to a manager and a key; it is copyable so
// that CloneState can duplicate it.
class NumbersState : public TDwBasicUndoRedoObject {
  public:
    using TDwBasicUndoRedoObject::TDwBasicUndoRedoObject;
    NumbersState(const NumbersState&) = default;

    std::vector<int> Values;
};

// Every state in these tests is a NumbersState, which is what makes this downcast hold.
const std::vector<int>& ValuesOf(const TUndoState& state) {
    return static_cast<const NumbersState&>(*state).Values;
}

class NumbersManager : public TDwBasicUndoRedoObjectManager {
  public:
    using TDwBasicUndoRedoObjectManager::RecordChangeBy;
    using TDwBasicUndoRedoObjectManager::TDwBasicUndoRedoObjectManager;

    // The after state of a recorded change starts as a copy made here, while the state it was
    // copied from stays behind as the entry's before state.
    TUndoState CloneState(const TDwBasicUndoRedoObject& state) override {
        return std::make_shared<NumbersState>(static_cast<const NumbersState&>(state));
    }
    bool CaptureState(TUndoKey key, TDwBasicUndoRedoObject& state) override {
        // Captures are counted so tests can tell whether a recording read the tracked object;
        // returning true reports that the capture succeeded.
        ++Captures;
        static_cast<NumbersState&>(state).Values = static_cast<Numbers*>(key)->Values;
        return true;
    }
    void ApplyState(TUndoKey key, const TDwBasicUndoRedoObject& state) override {
        // Applies are counted so tests can confirm that a failed undo wrote nothing back.
        ++Applies;
        static_cast<Numbers*>(key)->Values = static_cast<const NumbersState&>(state).Values;
    }

    bool Register(Numbers& numbers) {
        // Registering captures the current numbers into a new state bound to this manager and this
        // key.
        return RegisterKey(&numbers, std::make_shared<NumbersState>(*this, &numbers));
    }

    int Captures = 0;
    int Applies = 0;
};

class Undo : public ::testing::Test {
  protected:
    // Sets the numbers to `values` and records the change.
    void Change(Numbers& target, std::vector<int> values) {
        target.Values = std::move(values);
        // An ASSERT inside a void helper only returns from the helper, so the test itself keeps
        // running after a failed recording.
        ASSERT_TRUE(manager.RecordChange(&target));
    }

    TUndoHistory history;
    // Declared after history so the history exists when the manager is built and is destroyed
    // after it.
    NumbersManager manager{&history};
    Numbers numbers;
};

// Eleven changes leave ten entries because the limit drops the first change's entry; ten undos
// therefore end at {1} rather than the empty list from registration, and the next undo fails with
// the index at -1.
TEST_F(Undo, ElevenChangesThenElevenUndosEndAfterTheFirstChange) {
    ASSERT_TRUE(manager.Register(numbers));
    for (int change = 1; change <= 11; ++change) {
        Change(numbers, {change});
    }
    EXPECT_EQ(history.Entries().size(), 10U);
    for (int undo = 1; undo <= 10; ++undo) {
        EXPECT_TRUE(history.Undo()) << "undo " << undo;
        EXPECT_EQ(numbers.Values, std::vector<int>{11 - undo});
    }
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(numbers.Values, std::vector<int>{1});
    EXPECT_EQ(history.CurrentIndex(), -1);
    EXPECT_EQ(history.Entries().size(), 10U);  // undone entries stay until the next change
}

// Recording after the undo discards the undone entry A, so A's after state expires, the history
// holds only B, and the list keeps just the registration state {0} and B's after state.
TEST_F(Undo, ChangeAfterUndoDiscardsTheUndoneChange) {
    numbers.Values = {0};
    ASSERT_TRUE(manager.Register(numbers));
    Change(numbers, {0, 1});  // A
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(numbers.Values, std::vector<int>{0});
    const std::weak_ptr<TDwBasicUndoRedoObject> a = history.Entries().front().After;
    Change(numbers, {0, 2});  // B
    ASSERT_EQ(history.Entries().size(), 1U);
    EXPECT_EQ(ValuesOf(history.Entries().front().After), (std::vector<int>{0, 2}));
    EXPECT_EQ(ValuesOf(history.Entries().front().Before), std::vector<int>{0});
    EXPECT_TRUE(a.expired());
    EXPECT_EQ(manager.States().size(), 2U);

    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(numbers.Values, std::vector<int>{0});
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(numbers.Values, std::vector<int>{0});
}

// Undo fails both before and after registration and applies nothing, even though the numbers were
// changed without recording.
TEST_F(Undo, EmptyHistoryUndoFailsAndChangesNothing) {
    numbers.Values = {4, 5};
    EXPECT_FALSE(history.Undo());
    ASSERT_TRUE(manager.Register(numbers));
    numbers.Values = {6};
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(numbers.Values, std::vector<int>{6});
    EXPECT_EQ(manager.Applies, 0);
    EXPECT_EQ(history.CurrentIndex(), -1);
}

// Entries from the two managers interleave in one history, and each undo goes back through the
// manager that recorded it: two applies for the first manager and one for the other.
TEST_F(Undo, TwoManagersShareOneHistory) {
    NumbersManager other{&history};
    Numbers second;
    ASSERT_TRUE(manager.Register(numbers));
    ASSERT_TRUE(other.Register(second));
    numbers.Values = {1};
    ASSERT_TRUE(manager.RecordChange(&numbers));
    second.Values = {2};
    ASSERT_TRUE(other.RecordChange(&second));
    numbers.Values = {3};
    ASSERT_TRUE(manager.RecordChange(&numbers));
    ASSERT_EQ(history.Entries().size(), 3U);

    struct Step {
        std::vector<int> first;
        std::vector<int> second;
    };
    // Expected values after each undo, newest first: numbers goes from {3} back to {1}, then
    // second goes back to empty, then numbers goes back to empty.
    for (const Step& step : {Step{{1}, {2}}, Step{{1}, {}}, Step{{}, {}}}) {
        EXPECT_TRUE(history.Undo());
        EXPECT_EQ(numbers.Values, step.first);
        EXPECT_EQ(second.Values, step.second);
    }
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(manager.Applies, 2);
    EXPECT_EQ(other.Applies, 1);
}

TEST_F(Undo, LimitDropsTheOldestEntryAndItsBeforeStateLeavesTheList) {
    ASSERT_TRUE(manager.Register(numbers));
    // Watched without keeping it alive: once dropped, its address may hold the next state.
    const std::weak_ptr<TDwBasicUndoRedoObject> registered = manager.States().front();
    for (int change = 1; change <= 12; ++change) {
        Change(numbers, {change});
        // The index is zero-based and stops growing at the limit; for example, change 12 gives
        // min(12, 10) - 1 = 9.
        EXPECT_EQ(history.CurrentIndex(),
                  std::min(change, static_cast<int>(TUndoHistory::kLimit)) - 1);
    }
    ASSERT_EQ(history.Entries().size(), 10U);
    EXPECT_EQ(ValuesOf(history.Entries().front().Before), std::vector<int>{2});
    EXPECT_EQ(ValuesOf(history.Entries().back().After), std::vector<int>{12});
    // The registration state was the before state of the first dropped entry, so it is released.
    EXPECT_TRUE(registered.expired());
    // The registration's state and the one after the first change are gone.
    ASSERT_EQ(manager.States().size(), 11U);
    EXPECT_EQ(ValuesOf(manager.States().front()), std::vector<int>{2});
}

TEST_F(Undo, UndoFailsWhenTheBeforeStateLeftTheList) {
    ASSERT_TRUE(manager.Register(numbers));
    Change(numbers, {1});
    Change(numbers, {2});
    // The entry is copied so that its shared pointers keep both states alive for the comparisons
    // below.
    const TUndoEntry last = history.Entries().back();
    manager.RemoveState(last.Before.get());
    // The before state has left the list, so the undo fails and leaves the index, cursor, numbers
    // and applies as they were.
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(history.CurrentIndex(), 1);
    EXPECT_EQ(manager.Cursor(), last.After.get());
    EXPECT_EQ(numbers.Values, std::vector<int>{2});
    EXPECT_EQ(manager.Applies, 0);
}

// Two keys of one manager: after undoing the second key's change, the first key's next change
// starts from its state before the cursor, which the limit then drops from the list.
TEST_F(Undo, UndoFailsWhenTheLimitDroppedASharedBeforeState) {
    Numbers second;
    ASSERT_TRUE(manager.Register(numbers));
    ASSERT_TRUE(manager.Register(second));
    Change(numbers, {1});
    Change(second, {1});
    ASSERT_TRUE(history.Undo());
    Change(numbers, {2});  // recorded from the registration state, like the first change
    EXPECT_EQ(history.Entries()[0].Before, history.Entries()[1].Before);
    for (int change = 1; change <= 9; ++change) {
        Change(second, {change});
    }
    ASSERT_EQ(history.Entries().size(), 10U);
    // Nine undos take back the second key's nine changes. The tenth would apply the shared
    // registration state, which left the list with the dropped oldest entry, so it fails and
    // numbers stays {2}.
    for (int undo = 1; undo <= 9; ++undo) {
        ASSERT_TRUE(history.Undo()) << "undo " << undo;
    }
    const TUndoEntry oldest = history.Entries().front();
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(history.CurrentIndex(), 0);
    EXPECT_EQ(manager.Cursor(), oldest.After.get());
    EXPECT_EQ(numbers.Values, std::vector<int>{2});
}

// Recording needs both a state for the key in this manager and a history; when either is missing,
// it fails and adds no entry.
TEST_F(Undo, RecordChangeFailsWithoutAStateOfTheKey) {
    Numbers untracked;
    EXPECT_FALSE(manager.RecordChange(&numbers));  // nothing registered
    ASSERT_TRUE(manager.Register(numbers));
    EXPECT_FALSE(manager.RecordChange(&untracked));
    NumbersManager detached{nullptr};
    ASSERT_TRUE(detached.Register(untracked));
    EXPECT_FALSE(detached.RecordChange(&untracked));
    EXPECT_TRUE(history.Entries().empty());
}

// Registering the same key twice keeps one key but captures a second state, which becomes the
// cursor.
TEST_F(Undo, RegisterKeyCapturesTracksOnceAndMovesTheCursor) {
    numbers.Values = {7};
    ASSERT_TRUE(manager.Register(numbers));
    ASSERT_TRUE(manager.Register(numbers));
    EXPECT_EQ(manager.Keys().size(), 1U);
    ASSERT_EQ(manager.States().size(), 2U);
    EXPECT_EQ(manager.Cursor(), manager.States().back().get());
    EXPECT_EQ(ValuesOf(manager.States().back()), std::vector<int>{7});
    EXPECT_EQ(manager.Captures, 2);
}

// The refused states are null, one bound to another manager and one bound to another key; each
// refusal leaves the keys, states and cursor empty.
TEST_F(Undo, RegisterKeyRejectsStatesOfAnotherManagerOrKey) {
    NumbersManager other{&history};
    Numbers second;
    EXPECT_FALSE(manager.RegisterKey(&numbers, nullptr));
    EXPECT_FALSE(manager.RegisterKey(&numbers, std::make_shared<NumbersState>(other, &numbers)));
    EXPECT_FALSE(manager.RegisterKey(&numbers, std::make_shared<NumbersState>(manager, &second)));
    EXPECT_TRUE(manager.Keys().empty());
    EXPECT_TRUE(manager.States().empty());
    EXPECT_EQ(manager.Cursor(), nullptr);
}

// RecordChangeBy edits the copied state through the callback instead of calling CaptureState, so
// the only capture is the one from registration.
TEST_F(Undo, RecordChangeByChangesTheCloneWithoutCapturing) {
    numbers.Values = {1, 2};
    ASSERT_TRUE(manager.Register(numbers));
    ASSERT_TRUE(manager.RecordChangeBy(&numbers, [](TDwBasicUndoRedoObject& made) {
        static_cast<NumbersState&>(made).Values.back() = 5;
    }));
    EXPECT_EQ(manager.Captures, 1);
    EXPECT_EQ(ValuesOf(history.Entries().back().After), (std::vector<int>{1, 5}));
    EXPECT_EQ(ValuesOf(history.Entries().back().Before), (std::vector<int>{1, 2}));
}

TEST_F(Undo, RemovingTheCursorStateMovesTheCursorToTheStateBeforeIt) {
    ASSERT_TRUE(manager.Register(numbers));
    Change(numbers, {1});
    Change(numbers, {2});
    // Held here so that its address can still be compared after the other states are removed.
    const TUndoState middle = manager.States()[1];
    // With the history cleared, only the list holds the states; removing the cursor's state moves
    // the cursor to the state before it, and removing all states leaves it null.
    history.Clear();
    manager.RemoveState(manager.Cursor());
    EXPECT_EQ(manager.Cursor(), middle.get());
    manager.RemoveState(manager.States().front().get());
    manager.RemoveState(middle.get());
    EXPECT_TRUE(manager.States().empty());
    EXPECT_EQ(manager.Cursor(), nullptr);
}

TEST_F(Undo, AStateDyingAsTheCursorLeavesTheCursorOnTheNewestState) {
    ASSERT_TRUE(manager.Register(numbers));
    Change(numbers, {1});
    Change(numbers, {2});
    const TDwBasicUndoRedoObject* after = history.Entries().back().After.get();
    manager.RemoveState(history.Entries().back().Before.get());
    ASSERT_FALSE(history.Undo());
    ASSERT_EQ(manager.Cursor(), after);
    // After the failed undo the cursor is the newest after state. Once it is removed and the
    // history cleared, the cursor falls back to the newest state left, the empty list from
    // registration, which the next change records as its before state.
    manager.RemoveState(after);  // now held by the history alone
    history.Clear();
    ASSERT_EQ(manager.States().size(), 1U);
    EXPECT_EQ(manager.Cursor(), manager.States().back().get());
    Change(numbers, {3});
    EXPECT_EQ(ValuesOf(history.Entries().back().Before), std::vector<int>{});
}

TEST_F(Undo, StatesOutlivingTheirManagerInASharedHistoryFailToUndo) {
    {
        NumbersManager gone{&history};
        ASSERT_TRUE(gone.Register(numbers));
        numbers.Values = {1};
        // The manager is destroyed while its entry stays in the shared history, which leaves that
        // entry's states without a manager, so undo fails; the entry stays until the limit drops
        // it.
        ASSERT_TRUE(gone.RecordChange(&numbers));
    }
    ASSERT_EQ(history.Entries().size(), 1U);
    EXPECT_EQ(history.Entries().front().Before->Manager(), nullptr);
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(numbers.Values, std::vector<int>{1});
    ASSERT_TRUE(manager.Register(numbers));
    for (int change = 2; change <= 12; ++change) {
        Change(numbers, {change});  // drops the orphaned entry
    }
    EXPECT_EQ(history.Entries().size(), 10U);
}

class SharingSet : public TBasicUndoSet {
  public:
    // Gives the test a way to build a set over a history passed in.
    explicit SharingSet(TUndoHistory* shared) : TBasicUndoSet(shared) {}
};

// A default set, or one given null, owns a fresh empty history with a limit of 10; sets given the
// same history both refer to it and do not own it.
TEST(UndoSet, OwnsAnEmptyHistoryOrUsesAGivenOne) {
    const TBasicUndoSet own;
    EXPECT_TRUE(own.OwnsHistory());
    EXPECT_TRUE(own.History().Entries().empty());
    EXPECT_EQ(own.History().CurrentIndex(), -1);
    EXPECT_EQ(own.History().Limit(), 10);

    TUndoHistory shared;
    const SharingSet first(&shared);
    const SharingSet second(&shared);
    EXPECT_FALSE(first.OwnsHistory());
    EXPECT_EQ(&first.History(), &shared);
    EXPECT_EQ(&second.History(), &shared);
    EXPECT_TRUE(SharingSet(nullptr).OwnsHistory());
}

}  // namespace
}  // namespace lithonote
