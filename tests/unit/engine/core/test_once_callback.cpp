// Exactly-once callbacks: later calls, on copies too, do nothing but log; under a race of
// threads exactly one call runs.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/OnceCallback.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// The three calls use two handles that share one state. Only the 50 gets through, and the refused
// 60 and 70 each leave a log line, hence the count of 2.
TEST(OnceCallbackTest, OnlyTheFirstCallRunsLaterOnesAreLogged) {
    test_support::LogCapture log;
    std::vector<int> got;
    OnceCallback<int> reward("reward earned", [&](int coins) { got.push_back(coins); });
    OnceCallback<int> copy = reward;
    reward(50);
    reward(60);
    copy(70);  // a copy shares the one call
    EXPECT_EQ(got, (std::vector<int>{50}));
    EXPECT_EQ(log.Count("callback 'reward earned' was called again"), 2);
}

TEST(OnceCallbackTest, TheFunctionIsReleasedOnceItHasRun) {
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    // The pointer is moved into the callback, leaving the callback as its only owner. A copy kept
    // in the test would stop the weak pointer from ever expiring.
    OnceCallback<> done("done", [held = std::move(held)] { ++*held; });
    EXPECT_FALSE(watch.expired());
    done();
    EXPECT_TRUE(watch.expired());
}

TEST(OnceCallbackTest, ExactlyOneOfManyRacingCallsRuns) {
    test_support::LogCapture log;
    constexpr int kThreads = 4;
    constexpr int kRounds = 100;
    for (int round = 0; round < kRounds; ++round) {
        std::atomic<int> runs{0};
        OnceCallback<> once("race", [&] { runs.fetch_add(1); });
        // Holds the threads back until the last one has arrived, so that their calls come as close
        // together as possible.
        std::latch start(kThreads);
        std::vector<std::thread> callers;
        for (int t = 0; t < kThreads; ++t)
            callers.emplace_back([&start, once] {  // each thread holds its own copy
                start.arrive_and_wait();
                once();
            });
        // Joined before the assertion, because the threads use this round's counter and latch, and
        // a failing ASSERT leaves the function at once.
        for (auto& c : callers) c.join();
        ASSERT_EQ(runs.load(), 1) << "round " << round;
    }
    // Three of the four calls in a round are refused, so 100 rounds log 300 lines.
    EXPECT_EQ(log.Count("callback 'race' was called again"), kRounds * (kThreads - 1));
}

}  // namespace
