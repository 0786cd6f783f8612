// Signals and the connections that disconnect themselves: by scope, by hand, during an emit.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"

using namespace engine;

namespace {

TEST(SignalTest, EmitCallsEveryConnectedCallbackInOrderWithTheArguments) {
    Signal<const std::string&, int> signal;
    std::vector<std::string> heard;
    Connection a = signal.Connect(
        [&](const std::string& s, int n) { heard.push_back("a" + s + std::to_string(n)); });
    Connection b = signal.Connect(
        [&](const std::string& s, int n) { heard.push_back("b" + s + std::to_string(n)); });
    signal.Emit("x", 1);
    signal.Emit("y", 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"ax1", "bx1", "ay2", "by2"}));
}

TEST(SignalTest, ConnectionsDisconnectByScopeByHandAndWhenReplaced) {
    Signal<> signal;
    int calls = 0;
    {
        Connection scoped = signal.Connect([&] { ++calls; });
        EXPECT_EQ(signal.size(), 1u);
        signal.Emit();
    }
    EXPECT_EQ(signal.size(), 0u);
    signal.Emit();
    EXPECT_EQ(calls, 1);

    Connection byHand = signal.Connect([&] { ++calls; });
    byHand.Disconnect();
    byHand.Disconnect();  // twice is harmless
    signal.Emit();
    EXPECT_EQ(calls, 1);

    // Moving keeps the callback connected; assigning over a connection drops the old callback.
    int first = 0, second = 0;
    Connection moved = signal.Connect([&] { ++first; });
    Connection holder = std::move(moved);
    signal.Emit();
    holder = signal.Connect([&] { ++second; });
    signal.Emit();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(signal.size(), 1u);

    // A connection may outlive its signal: disconnecting it then touches nothing.
    Connection outlives;
    {
        Signal<int> shortLived;
        outlives = shortLived.Connect([](int) {});
    }
    outlives.Disconnect();
}

TEST(SignalTest, ChangesDuringAnEmit) {
    Signal<> signal;
    std::vector<std::string> heard;
    std::optional<Connection> self, later, added;
    // Disconnects itself while running: this call finishes, later emits skip it.
    self = signal.Connect([&] {
        heard.push_back("self");
        self.reset();
    });
    // Disconnects a callback further down the list, and connects a new one.
    Connection first = signal.Connect([&] {
        heard.push_back("first");
        later.reset();
        if (!added) added = signal.Connect([&] { heard.push_back("added"); });
    });
    later = signal.Connect([&] { heard.push_back("later"); });
    signal.Emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "first"}));
    heard.clear();
    signal.Emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "added"}));
}

// A listener owned by another: when an earlier callback destroys the owner, the owner's
// callback must not run on freed memory.
struct Listener {
    explicit Listener(Signal<>& s, std::vector<std::string>& heard)
        : name(std::make_unique<std::string>("listener")),
          connection(s.Connect([this, &heard] { heard.push_back(*name); })) {}
    std::unique_ptr<std::string> name;
    Connection connection;
};

TEST(SignalTest, ACallbackWhoseOwnerIsDestroyedDuringTheEmitIsNotCalled) {
    Signal<> signal;
    std::vector<std::string> heard;
    std::unique_ptr<Listener> listener;
    Connection destroyer = signal.Connect([&] {
        heard.push_back("destroyer");
        listener.reset();
    });
    listener = std::make_unique<Listener>(signal, heard);
    signal.Emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"destroyer"}));
    EXPECT_EQ(signal.size(), 1u);
}

}  // namespace
