// Frame pacing of the window loop on a hand-advanced clock: quick frames sleep to the display's
// period, frames held by vsync sleep nothing, a late frame is not made up by a burst.
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/FramePacer.h"

using engine::FramePacer;

namespace {

constexpr double kPeriod = 1.0 / 60.0;

/// Runs `frames` frames that each work `work` seconds (`workOf(i)` when given) on a clock that
/// sleeps exactly what the pacer asks; returns the start time of every frame.
template <class Work>
std::vector<double> PaceFrames(FramePacer& pacer, int frames, Work workOf) {
    std::vector<double> starts;
    double t = 10.0;
    for (int i = 0; i < frames; ++i) {
        starts.push_back(t);
        const double end = t + workOf(i);
        t = end + pacer.Rest(starts.back(), end);
    }
    return starts;
}

TEST(FramePacer, QuickFramesSleepToTheDisplayPeriod) {
    FramePacer pacer(kPeriod);
    const auto starts = PaceFrames(pacer, 120, [](int i) { return i % 2 ? 0.002 : 0.009; });
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], kPeriod, 1e-9) << i;
}

TEST(FramePacer, FramesHeldByVsyncSleepNothing) {
    FramePacer pacer(kPeriod);
    // The present returned at the display's beat: the frame took the whole period, or a hair
    // more.
    double t = 0.0;
    for (int i = 0; i < 60; ++i) {
        const double end = t + kPeriod + (i % 3 == 0 ? 1e-5 : 0.0);
        EXPECT_LT(pacer.Rest(t, end), 1e-4) << i;
        t = end;
    }
}

TEST(FramePacer, ALateFrameMovesTheTimetableInsteadOfABurst) {
    FramePacer pacer(kPeriod);
    // Frame 10 stalls for 100 ms (a scene load); the frames after it are paced again at once.
    const auto starts = PaceFrames(pacer, 30, [](int i) { return i == 10 ? 0.1 : 0.003; });
    EXPECT_NEAR(starts[11] - starts[10], 0.1, 1e-9);
    for (std::size_t i = 12; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], kPeriod, 1e-9) << i;

    // A little late (less than a period) is made up over the next frame, keeping the rate.
    FramePacer steady(kPeriod);
    const auto s = PaceFrames(steady, 30, [](int i) { return i == 5 ? kPeriod * 1.5 : 0.003; });
    EXPECT_NEAR(s[29] - s[0], 29 * kPeriod, 1e-9);
}

TEST(FramePacer, AnUnknownRateIsSixtyAFrameSecond) {
    EXPECT_DOUBLE_EQ(FramePacer(0.0).period(), kPeriod);
    EXPECT_DOUBLE_EQ(FramePacer(-1.0).period(), kPeriod);
    EXPECT_DOUBLE_EQ(FramePacer(1.0 / 144.0).period(), 1.0 / 144.0);
}

}  // namespace
