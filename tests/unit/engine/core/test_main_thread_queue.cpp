// The main-thread queue: work posted from several threads at once runs exactly once each, on
// the draining thread, in each poster's order.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"

using namespace engine;

namespace {

TEST(MainThreadQueueTest, WorkFromSeveralThreadsRunsOnceEachOnTheDrainingThreadInPostingOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    MainThreadQueue queue;
    const auto mainId = std::this_thread::get_id();
    // Touched only by the tasks, so only on the draining thread: no lock, and a task run
    // anywhere else would show up as a data race under ThreadSanitizer.
    std::vector<std::vector<int>> seen(kThreads);
    int offThread = 0;
    std::atomic<int> finished{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                queue.Post([&, t, i] {
                    if (std::this_thread::get_id() != mainId) ++offThread;
                    seen[t].push_back(i);
                });
            finished.fetch_add(1);
        });
    // Drain while the posters are still busy, as frames would.
    std::size_t ran = 0;
    while (finished.load() < kThreads) ran += queue.Drain();
    for (auto& p : posters) p.join();
    ran += queue.Drain();

    EXPECT_EQ(ran, static_cast<std::size_t>(kThreads * kPerThread));
    EXPECT_EQ(offThread, 0);
    EXPECT_EQ(queue.size(), 0u);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread)) << "thread " << t;
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        queue.Post([&] { order.push_back(3); });
    });
    queue.Post([&] { order.push_back(2); });
    EXPECT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.Drain(), 0u);
}

}  // namespace
