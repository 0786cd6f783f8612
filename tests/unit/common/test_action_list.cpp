// ActionList: the subscriber list of observable values, with the rules of a multicast
// callback (duplicates, most-recent removal, changes made by the callbacks themselves).
#include <gtest/gtest.h>

#include <string>

#include "src/common/ActionList.h"

namespace {

TEST(ActionListTest, CallsInOrderTwiceSubscribedTwiceCalledAndRemovesTheMostRecent) {
    std::string calls;
    ActionList list;
    Action a([&] { calls += 'a'; });
    Action b([&] { calls += 'b'; });
    list.Add(a);
    list.Add(b);
    list.Add(a);
    list.Invoke();
    EXPECT_EQ(calls, "aba");

    // The most recent "a" goes: the one subscribed first keeps its place before "b".
    list.Remove(a);
    calls.clear();
    list.Invoke();
    EXPECT_EQ(calls, "ab");

    // A copy is the same callback; an equal-looking new one is not.
    Action lookalike([&] { calls += 'a'; });
    list.Remove(lookalike);
    EXPECT_EQ(list.size(), 2u);
    Action copyOfA = a;
    list.Remove(copyOfA);
    list.Remove(b);
    EXPECT_TRUE(list.empty());
    calls.clear();
    list.Invoke();
    EXPECT_EQ(calls, "");

    list.Add(Action());
    EXPECT_TRUE(list.empty()) << "an empty action is never listed";
}

TEST(ActionListTest, CallbacksChangingTheListWhileCalledDisturbNoOthers) {
    std::string calls;
    ActionList list;
    Action late([&] { calls += 'L'; });
    Action third([&] { calls += '3'; });
    Action self;
    self = Action([&] {
        calls += 's';
        list.Remove(self);
    });
    Action adder([&] {
        calls += '+';
        list.Add(late);
    });
    Action first([&] { calls += '1'; });
    list.Add(first);
    list.Add(self);
    list.Add(adder);
    list.Add(third);

    list.Invoke();
    EXPECT_EQ(calls, "1s+3") << "one added meanwhile waits for the next call";
    calls.clear();
    list.Invoke();
    EXPECT_EQ(calls, "1+3L") << "the self-remover is gone, the rest keep their order";

    // One callback removing a later one: the removed one is not called afterwards.
    ActionList other;
    std::string seen;
    Action victim([&] { seen += 'v'; });
    Action remover([&] {
        seen += 'r';
        other.Remove(victim);
    });
    other.Add(remover);
    other.Add(victim);
    other.Invoke();
    EXPECT_EQ(seen, "r");
}

}  // namespace
