// The frame clock: fixed steps from an accumulator, the clamp on a frame's real delta and the
// cap on steps per frame.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Time.h"

using namespace engine;

namespace {

TEST(TimeTest, FramesOfExactlyOneStepRunOneStepEach) {
    Time time;
    int total = 0;
    for (int i = 0; i < 500; ++i) {
        const int steps = time.BeginFrame(0.02f, false);
        EXPECT_EQ(steps, 1) << "frame " << i;
        total += steps;
    }
    EXPECT_EQ(total, 500);
    EXPECT_NEAR(time.time(), 10.0, 1e-4);
}

TEST(TimeTest, StepsFollowTheAccumulatedGameTime) {
    Time time;
    // 60 frames a second against 50 steps a second: five steps every six frames.
    int total = 0;
    for (int i = 0; i < 600; ++i) {
        total += time.BeginFrame(1.f / 60.f, false);
        EXPECT_GE(time.fixedInterpolation(), 0.f);
        EXPECT_LT(time.fixedInterpolation(), 1.f);
    }
    EXPECT_NEAR(total, 500, 1);
    // Half speed: a frame of 0.04 real seconds is one step of game time.
    time.timeScale = 0.5f;
    const double before = time.time();
    EXPECT_EQ(time.BeginFrame(0.04f, false) + time.BeginFrame(0.04f, false), 2);
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 0.04f);
    EXPECT_NEAR(time.time() - before, 0.04, 1e-6);
}

TEST(TimeTest, PausedOrStoppedGameTimeRunsNoStepsWhileRealTimeGoesOn) {
    Time time;
    EXPECT_EQ(time.BeginFrame(0.1f, /*paused=*/true), 0);
    time.timeScale = 0.f;
    EXPECT_EQ(time.BeginFrame(0.1f, false), 0);
    EXPECT_EQ(time.time(), 0.0);
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.f);
    EXPECT_NEAR(time.realtimeSinceStartup(), 0.2, 1e-6);
    EXPECT_EQ(time.frameCount(), 2);
}

TEST(TimeTest, FrameDeltaIsClamped) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float realDelta;
        float counted;  // real seconds the frame counts for
    };
    const Case cases[] = {
        {"a negative delta counts as none", -0.5f, 0.f},
        {"NaN counts as none", kNaN, 0.f},
        {"a long stall counts as a quarter second", 3.f, 0.25f},
        {"an endless stall too", kInf, 0.25f},
        {"a normal frame is kept", 0.05f, 0.05f},
    };
    for (const Case& c : cases) {
        Time time;
        time.BeginFrame(c.realDelta, false);
        EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), c.counted) << c.what;
        EXPECT_NEAR(time.realtimeSinceStartup(), c.counted, 1e-6) << c.what;
        EXPECT_NEAR(time.time(), c.counted, 1e-6) << c.what;
        // A bad delta leaves the clock working: the next normal frame steps as usual.
        EXPECT_EQ(time.BeginFrame(0.02f, false), 1) << c.what;
        EXPECT_TRUE(std::isfinite(time.time())) << c.what;
    }
}

TEST(TimeTest, StepCapDropsTheBacklogInsteadOfSpiralling) {
    Time time;
    // A quarter second holds 12.5 steps; the cap lets 8 run and drops the rest.
    EXPECT_EQ(time.BeginFrame(0.25f, false), 8);
    EXPECT_GE(time.fixedInterpolation(), 0.f);
    EXPECT_LT(time.fixedInterpolation(), 1.f);
    EXPECT_NEAR(time.fixedInterpolation(), 0.5f, 1e-3);  // the half step is kept
    // The frames after the stall run at the normal rate, not catching up.
    EXPECT_EQ(time.BeginFrame(0.02f, false), 1);
    EXPECT_EQ(time.BeginFrame(0.02f, false), 1);
    // Stalls in a row never run more than the cap.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(time.BeginFrame(1.f, false), 8);
    time.maxFixedStepsPerFrame = 2;
    EXPECT_EQ(time.BeginFrame(0.1f, false), 2);
    EXPECT_LT(time.fixedInterpolation(), 1.f);
}

TEST(TimeTest, DeltaTimeInsideAFixedStepIsTheFixedStep) {
    Time time;
    time.BeginFrame(1.f / 60.f, false);
    EXPECT_FLOAT_EQ(time.deltaTime(), 1.f / 60.f);
    time.SetInFixedStep(true);
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.02f);
    time.SetInFixedStep(false);
    EXPECT_FLOAT_EQ(time.deltaTime(), 1.f / 60.f);
}

}  // namespace
