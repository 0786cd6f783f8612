// Tweens and sequences driven through a World: timings, loops, eases, time scale, callbacks,
// kill on target destroy, handles that outlive their tween.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Drives tweens by ticking a World in fixed steps and checks values, callbacks and handle states
// after a counted number of frames. The usual step is 0.02 s, so a one-second tween takes 50
// frames and its value midway can be worked out by hand. Tweens makes a tween and returns a
// handle; the world's manager advances it, writes to the target and drops it when it ends. A
// sequence takes over the tweens added to it and runs them on its own timeline. Values in between
// are compared within this tolerance, while end values are mostly compared exactly.
constexpr float kTol = 1e-4f;

class TweenTest : public ::testing::Test {
  protected:
    World world;
    // Lives in the world above, which is why the world is declared first.
    Object& obj = world.CreateObject("obj");
    /// `n` frames of `dt` real seconds.
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) world.Tick(dt);
    }
    float X() const { return obj.position().x; }
};

TEST(EaseTest, KnownPointsAndEnds) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Points where the formula gives a number easy to check. InExpo at 0.5 is 2 to the power -5 =
    // 0.03125; InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2; InBack at 0.5 dips below zero and
    // OutBack rises above one by the same amount.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::InElastic, 0.9f, -0.25f},
        {Ease::OutBounce, 1.f / 2.75f, 1.f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutCirc, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    // Every ease lands exactly on its ends, and progress outside [0, 1] is clamped.
    for (const EnumName& e : EaseNames()) {
        const Ease ease = static_cast<Ease>(e.second);
        // Exact on purpose: a plain exponential curve gives about 0.001 at 0, and a tween would
        // then start or stop slightly off its value.
        EXPECT_EQ(EaseValue(ease, 0.f), 0.f) << e.first;
        EXPECT_EQ(EaseValue(ease, 1.f), 1.f) << e.first;
        EXPECT_EQ(EaseValue(ease, -2.f), 0.f) << e.first;
        EXPECT_EQ(EaseValue(ease, 3.f), 1.f) << e.first;
    }
    // Ties the name table to the enum: an ease without an entry would be skipped by the loop
    // above, and shows up here.
    EXPECT_EQ(EaseNames().size(), static_cast<std::size_t>(Ease::InOutBounce) + 1);
}

TEST_F(TweenTest, MoveReachesItsEndOnTimeWithTheDefaultEase) {
    int completed = 0;
    Tween t = Tweens::Move(obj, Vec2{10.f, 0.f}, 1.f).OnComplete([&] { ++completed; });
    Frames(25);
    EXPECT_NEAR(X(), 10.f * EaseValue(kDefaultEase, 0.5f), kTol);
    Frames(24);
    // After 49 of 50 frames it must still be short of the end, so that a tween finishing a frame
    // early is caught.
    EXPECT_LT(X(), 10.f);
    EXPECT_TRUE(t.IsPlaying());
    Frames(1);
    // Exact, because the last frame writes the end value itself and not a sum of float steps.
    EXPECT_EQ(X(), 10.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    Frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(world.tweens().Count(), 0u);
}

TEST_F(TweenTest, TimeScalesAndUnscaledUpdate) {
    struct Case {
        float worldScale;
        bool paused;
        float tweenScale;
        bool unscaled;
        int frames;
    };
    // The number of frames is 50 divided by the speed. World scale and tween scale multiply, so 2
    // and 0.5 cancel out; an unscaled tween ignores the world's scale and pause but keeps its own
    // scale, so 2 halves it to 25.
    const Case cases[] = {
        {1.f, false, 1.f, false, 50},   {0.5f, false, 1.f, false, 100},
        {1.f, false, 0.5f, false, 100}, {2.f, false, 0.5f, false, 50},
        {0.5f, false, 1.f, true, 50},   {0.f, false, 1.f, true, 50},
        {1.f, true, 1.f, true, 50},     {1.f, false, 2.f, true, 25},
    };
    for (const Case& c : cases) {
        World w;
        w.time.timeScale = c.worldScale;
        w.paused = c.paused;
        Object& o = w.CreateObject("o");
        Tween t = Tweens::Move(o, Vec2{1.f, 0.f}, 1.f)
                      .SetEase(Ease::Linear)
                      .SetTimeScale(c.tweenScale)
                      .SetUpdate(c.unscaled);
        // Stops one frame short: the tween has to be alive here and gone after the next tick,
        // which pins the length to a single frame.
        for (int i = 0; i < c.frames - 1; ++i) w.Tick(0.02f);
        EXPECT_TRUE(t.IsActive()) << "case frames " << c.frames << " scale " << c.worldScale;
        w.Tick(0.02f);
        EXPECT_FALSE(t.IsActive()) << "case frames " << c.frames << " scale " << c.worldScale;
        EXPECT_EQ(o.position().x, 1.f);
    }
}

TEST_F(TweenTest, GameTimeTweenHoldsWhileTheWorldIsPausedAndScaleChangesAtOnce) {
    Tween t = Tweens::Move(obj, Vec2{1.f, 0.f}, 1.f).SetEase(Ease::Linear);
    Frames(10);
    world.paused = true;
    Frames(30);
    EXPECT_NEAR(X(), 0.2f, kTol);
    world.paused = false;
    // The new scale applies from here on and leaves the time already played alone: 0.2 s before,
    // then ten frames at half speed add 0.1.
    t.SetTimeScale(0.5f);
    Frames(10);
    EXPECT_NEAR(X(), 0.3f, kTol);
}

TEST_F(TweenTest, DelayStartsFromTheValueAtTheEndOfTheDelay) {
    int started = 0;
    Tween t =
        Tweens::Move(obj, Vec2{10.f, 0.f}, 1.f).SetEase(Ease::Linear).SetDelay(0.2f).OnStart([&] {
            ++started;
        });
    // Half of the ten frames of delay. Nothing is written to the object in that time, so the
    // position set next survives.
    Frames(5);
    obj.SetPosition(Vec2{4.f, 0.f});  // moved by someone else during the delay
    Frames(4);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(X(), 4.f);
    // The tenth frame completes the delay, and only now is the start value read: 4, not the 0 from
    // when the tween was made.
    Frames(1);
    EXPECT_EQ(started, 1);
    Frames(25);
    // Halfway from 4 to 10. Starting from the old 0 would give 5.
    EXPECT_NEAR(X(), 7.f, kTol);
    // The delay counts towards the duration: 0.2 + 1.
    EXPECT_NEAR(t.Duration(), 1.2f, kTol);
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        float at06;
        float atEnd;
    };
    // 0 -> 1 in 0.5 s, linear, three plays: sampled at 0.6 s (0.1 s into the second play).
    const Case cases[] = {
        {LoopType::Restart, 0.2f, 1.f},
        {LoopType::Yoyo, 0.8f, 1.f},
        {LoopType::Incremental, 1.2f, 3.f},
    };
    for (const Case& c : cases) {
        World w;
        Object& o = w.CreateObject("o");
        int steps = 0, completed = 0;
        Tween t = Tweens::Move(o, Vec2{1.f, 0.f}, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(3, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completed; });
        for (int i = 0; i < 30; ++i) w.Tick(0.02f);
        EXPECT_NEAR(o.position().x, c.at06, kTol) << static_cast<int>(c.type);
        EXPECT_EQ(t.CompletedLoops(), 1);
        // 30 + 45 frames make 1.5 s, exactly three plays. The last play counts as a step too,
        // hence three steps and one completion.
        for (int i = 0; i < 45; ++i) w.Tick(0.02f);
        EXPECT_NEAR(o.position().x, c.atEnd, kTol) << static_cast<int>(c.type);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, ForeverLoopsUntilCompletedOrKilled) {
    Tween t = Tweens::Scale(obj, 2.f, 0.1f).SetLoops(-1, LoopType::Yoyo);
    Frames(500);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_TRUE(std::isinf(t.Duration()));
    int completed = 0;
    // Callbacks may still be added while the tween runs.
    t.OnComplete([&] { ++completed; });
    t.Complete();  // ends with the loop it is in
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    const float sx = obj.localScale().x;
    // Which end it stops at depends on whether the current loop runs forwards or backwards, so
    // either is accepted.
    EXPECT_TRUE(sx == 1.f || sx == 2.f) << sx;
}

TEST_F(TweenTest, CallbackOrder) {
    std::vector<std::string> log;
    // Makes a callback that records one word. The pointer is copied and the log is held by
    // reference, so the log has to outlive the tweens.
    auto rec = [&](const char* s) { return [&log, s] { log.push_back(s); }; };
    Tweens::Move(obj, Vec2{1.f, 0.f}, 0.04f)
        .SetLoops(2)
        .OnStart(rec("start"))
        .OnUpdate(rec("update"))
        .OnStepComplete(rec("step"))
        .OnComplete(rec("complete"))
        .OnKill(rec("kill"));
    // Two loops of two frames each end at the fourth frame; the fifth shows that nothing fires
    // afterwards.
    Frames(5);
    // At the second frame the first loop ends and the second begins.
    const std::vector<std::string> expected = {"start",  "update", "step",     "update", "update",
                                               "update", "step",   "complete", "kill"};
    EXPECT_EQ(log, expected);

    // Kill with and without completing.
    log.clear();
    Tween a =
        Tweens::Move(obj, Vec2{5.f, 0.f}, 1.f).OnComplete(rec("a.complete")).OnKill(rec("a.kill"));
    Tween b =
        Tweens::Move(obj, Vec2{5.f, 0.f}, 1.f).OnComplete(rec("b.complete")).OnKill(rec("b.kill"));
    Frames(1);
    // A plain kill leaves the object where it is and skips OnComplete, whereas Kill(true) first
    // jumps to the end and completes. The second Kill(true) finds a dead tween and adds nothing to
    // the log.
    a.Kill();
    b.Kill(true);
    b.Kill(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a.kill", "b.complete", "b.kill"}));
    EXPECT_EQ(X(), 5.f);
}

TEST_F(TweenTest, TweenMadeInACallbackStartsNextFrame) {
    Object& other = world.CreateObject("other");
    Tween second;
    Tweens::Move(obj, Vec2{1.f, 0.f}, 0.02f).OnComplete([&] {
        // Created while the manager is in the middle of its update. It counts as active at once
        // but gets no time from the current frame.
        second = Tweens::Move(other, Vec2{1.f, 0.f}, 0.04f).SetEase(Ease::Linear);
    });
    Frames(1);
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(other.position().x, 0.f);
    Frames(1);
    // One frame of 0.02 s out of 0.04 s. Had it also run in the frame that made it, it would be at
    // 1 by now.
    EXPECT_NEAR(other.position().x, 0.5f, kTol);
}

TEST_F(TweenTest, PausePlayRestartAndKeptAtEnd) {
    // Without auto-kill the tween stays with the manager at its end, so that it can be restarted
    // later.
    Tween t = Tweens::Move(obj, Vec2{1.f, 0.f}, 0.2f).SetEase(Ease::Linear).SetAutoKill(false);
    Frames(5);
    t.Pause();
    Frames(20);
    EXPECT_NEAR(X(), 0.5f, kTol);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Frames(5);
    EXPECT_EQ(X(), 1.f);
    EXPECT_TRUE(t.IsActive());  // kept at its end
    EXPECT_TRUE(t.IsComplete());
    t.Play();  // nothing to play
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    // Restart writes the start value straight away; no frame has passed in between.
    EXPECT_EQ(X(), 0.f);
    Frames(5);
    EXPECT_NEAR(X(), 0.5f, kTol);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    t.Restart();  // dead: does nothing
    Frames(5);
    EXPECT_NEAR(X(), 0.5f, kTol);
}

TEST_F(TweenTest, RelativeFromAndRotationModes) {
    obj.SetPosition(Vec2{2.f, 1.f});
    Tweens::Move(obj, Vec2{3.f, 0.f}, 0.02f).SetRelative();
    Frames(1);
    // Relative adds the given value to the start: 2 + 3 and 1 + 0.
    EXPECT_EQ(obj.position2D(), (Vec2{5.f, 1.f}));
    // From turns the tween round: it starts at the given (0, 0) and runs back to where the object
    // was, (5, 1), so half the time gives 2.5.
    Tweens::Move(obj, Vec2{0.f, 0.f}, 0.04f).From().SetEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(X(), 2.5f, kTol);
    Frames(1);
    EXPECT_EQ(X(), 5.f);

    struct Case {
        RotateMode mode;
        float to;
        float half;
        float end;
    };
    // From 350 degrees.
    const Case cases[] = {
        {RotateMode::Shortest, 10.f, 360.f, 370.f},
        {RotateMode::Full, 10.f, 180.f, 10.f},
        {RotateMode::Full, 350.f + 720.f, 350.f + 360.f, 350.f + 720.f},
    };
    for (const Case& c : cases) {
        // Set again for each case, since the one before leaves the object at its own end angle.
        obj.SetRotation(350.f);
        Tweens::Rotate(obj, c.to, 0.04f, c.mode).SetEase(Ease::Linear);
        Frames(1);
        EXPECT_NEAR(obj.rotation(), c.half, 1e-3f) << c.to;
        Frames(1);
        EXPECT_NEAR(obj.rotation(), c.end, 1e-3f) << c.to;
    }
}

TEST_F(TweenTest, GetterSetterTweensForColourAlphaAndNumbers) {
    Color color{1.f, 0.f, 0.f, 1.f};
    Tweens::To(
        obj, [&] { return color; }, [&](Color c) { color = c; }, Color{0.f, 0.f, 1.f, 0.f}, 0.04f)
        .SetEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(color.r, 0.5f, kTol);
    EXPECT_NEAR(color.b, 0.5f, kTol);
    EXPECT_NEAR(color.a, 0.5f, kTol);
    Frames(1);
    EXPECT_EQ(color, (Color{0.f, 0.f, 1.f, 0.f}));

    // A fade changes alpha only: a colour set meanwhile stays.
    Tweens::Fade(
        obj, [&] { return color; }, [&](Color c) { color = c; }, 1.f, 0.04f)
        .SetEase(Ease::Linear);
    Frames(1);
    // Changed between two frames of the fade. A tween that wrote back the whole colour as read at
    // its start would undo this.
    color.g = 0.7f;
    Frames(1);
    EXPECT_EQ(color, (Color{0.f, 0.7f, 1.f, 1.f}));

    std::vector<float> seen;
    Tweens::Number(world, 10.f, 20.f, 0.04f, [&](float v) {
        seen.push_back(v);
    }).SetEase(Ease::Linear);
    Frames(3);
    // Three frames but two calls: the setter runs once for each frame the tween is alive and not
    // after its end.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 15.f, kTol);
    EXPECT_EQ(seen[1], 20.f);
}

TEST_F(TweenTest, PunchSpringsBackAndShakeStaysWithinStrength) {
    struct Case {
        int vibrato;
        float elasticity;
    };
    // The elasticity says how far the swing may go the other way. With a punch of 0.5, the scale
    // stays at or above 1 - 0.5 * 0.8 = 0.6 in the second case, and with 0 it never drops below 1.
    for (Case c : {Case{1, 1.f}, Case{2, 0.8f}, Case{6, 0.f}}) {
        World w;
        Object& o = w.CreateObject("o");
        Tweens::PunchScale(o, Vec2{0.5f, 0.5f}, 1.f, c.vibrato, c.elasticity).SetEase(Ease::Linear);
        float lo = 1.f, hi = 1.f;
        for (int i = 0; i < 50; ++i) {
            w.Tick(0.02f);
            lo = std::min(lo, o.localScale().x);
            hi = std::max(hi, o.localScale().x);
        }
        // The punch has to die out completely, so that repeated punches do not add up to a lasting
        // change of scale.
        EXPECT_EQ(o.localScale(), (Vec2{1.f, 1.f})) << c.vibrato;
        EXPECT_GT(hi, 1.2f) << c.vibrato;
        EXPECT_LE(hi, 1.5f + kTol) << c.vibrato;
        EXPECT_GE(lo, 1.f - 0.5f * c.elasticity - kTol) << c.vibrato;
        if (c.elasticity == 0.f) {
            EXPECT_EQ(lo, 1.f);
        }
    }

    obj.SetLocalPosition(Vec3{3.f, 4.f, 2.f});
    Tweens::ShakePosition(obj, 1.f, Vec2{0.5f, 0.2f}, 10, 90.f);
    bool moved = false;
    for (int i = 0; i < 50; ++i) {
        Frames(1);
        const Vec3 p = obj.localPosition();
        EXPECT_LE(std::abs(p.x - 3.f), 0.5f + kTol);
        EXPECT_LE(std::abs(p.y - 4.f), 0.2f + kTol);
        // The strength has just x and y, so the depth must stay as it was.
        EXPECT_EQ(p.z, 2.f);
        // The limits above would also hold for a shake that does nothing, so at least one real
        // movement is required.
        moved = moved || std::abs(p.x - 3.f) > 0.05f;
    }
    EXPECT_TRUE(moved);
    // Back exactly on the position from before the shake, not near it.
    EXPECT_EQ(obj.localPosition(), (Vec3{3.f, 4.f, 2.f}));

    Tweens::ShakeRotation(obj, 0.5f, 10.f, 4, 0.f, false).SetEase(Ease::Linear);
    float extreme = 0.f;
    for (int i = 0; i < 25; ++i) {
        Frames(1);
        extreme = std::max(extreme, std::abs(obj.localRotation()));
    }
    // Sampled once a frame, the swing may miss its peak slightly, hence the margin of one degree.
    EXPECT_NEAR(extreme, 10.f, 1.f);
    EXPECT_EQ(obj.localRotation(), 0.f);
}

TEST_F(TweenTest, PathAtConstantSpeedThroughEveryPoint) {
    // (0,0,0) -> (3,0,4) -> (3,2,4): lengths 5 and 2, one unit a second.
    Tweens::Path(obj, {{3.f, 0.f, 4.f}, {3.f, 2.f, 4.f}}, 7.f, PathType::Linear)
        .SetEase(Ease::Linear);
    struct Stop {
        int frames;
        Vec3 at;
    };
    // The stops are at 2.5 s, 5 s and 6 s: halfway along the first leg, on the corner, and halfway
    // along the second. Giving each leg the same time would put the corner at 3.5 s instead.
    for (Stop s :
         {Stop{10, {1.5f, 0.f, 2.f}}, Stop{10, {3.f, 0.f, 4.f}}, Stop{4, {3.f, 1.f, 4.f}}}) {
        Frames(s.frames, 0.25f);
        EXPECT_NEAR(obj.position().x, s.at.x, kTol);
        EXPECT_NEAR(obj.position().y, s.at.y, kTol);
        EXPECT_NEAR(obj.position().z, s.at.z, kTol);
    }
    Frames(4, 0.25f);
    EXPECT_EQ(obj.position(), (Vec3{3.f, 2.f, 4.f}));

    // A curve passes through its waypoint and ends on the last point.
    obj.SetPosition(Vec3{0.f, 0.f, 0.f});
    // Frames need not land exactly on the waypoint, so the smallest distance seen along the way is
    // checked.
    float closest = 1e9f;
    Tweens::Path(obj, {{2.f, 2.f, 0.f}, {4.f, 0.f, 0.f}}, 1.f, PathType::CatmullRom)
        .SetEase(Ease::Linear);
    for (int i = 0; i < 100; ++i) {
        Frames(1, 0.01f);
        closest = std::min(closest, Vec2::Distance(obj.position2D(), Vec2{2.f, 2.f}));
    }
    EXPECT_LT(closest, 0.05f);
    EXPECT_EQ(obj.position(), (Vec3{4.f, 0.f, 0.f}));
}

TEST_F(TweenTest, SequenceTimeline) {
    std::vector<std::string> log;
    Object& other = world.CreateObject("other");
    Sequence s = Tweens::NewSequence(world);
    // Append starts at the current end of the sequence and Join starts together with the part
    // appended before it. The joined scale lasts 0.4 s, longer than the move, so the next Append
    // begins at 0.4 and not at 0.2. Then come a 0.2 s move and a 0.2 s pause, 0.8 s in all;
    // callbacks take no time.
    s.Append(Tweens::Move(obj, Vec2{1.f, 0.f}, 0.2f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(other, 3.f, 0.4f).SetEase(Ease::Linear))
        .Append(Tweens::Move(obj, Vec2{1.f, 1.f}, 0.2f).SetEase(Ease::Linear))  // at 0.4
        .AppendInterval(0.2f)
        .AppendCallback([&] { log.push_back("end@" + std::to_string(world.time.frameCount())); })
        .InsertCallback(0.f, [&] { log.push_back("zero"); })
        .InsertCallback(0.3f, [&] { log.push_back("mid"); })
        .OnComplete([&] { log.push_back("complete"); });
    EXPECT_NEAR(s.Duration(), 0.8f, kTol);
    Frames(5);  // 0.1 s
    EXPECT_NEAR(X(), 0.5f, kTol);
    // A quarter of the way from 1 to 3.
    EXPECT_NEAR(other.localScale().x, 1.5f, kTol);
    EXPECT_EQ(log, (std::vector<std::string>{"zero"}));
    Frames(10);  // 0.3 s
    EXPECT_EQ(obj.position2D(), (Vec2{1.f, 0.f}));
    EXPECT_EQ(log.back(), "mid");
    Frames(10);  // 0.5 s: the second move starts where the first ended
    EXPECT_NEAR(obj.position().y, 0.5f, kTol);
    EXPECT_EQ(X(), 1.f);
    EXPECT_EQ(other.localScale().x, 3.f);
    Frames(15);  // 0.8 s
    // 0.8 s is 40 frames. The callback sitting on the very end still runs, and runs before
    // OnComplete.
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "mid", "end@40", "complete"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(world.tweens().Count(), 0u);
}

TEST_F(TweenTest, LoopingSequenceRestartsItsPartsAndScalesItsPauses) {
    // Tour: 0 -> 2 in 0.2 s, pause 0.1 s, -> 4 in 0.2 s, pause 0.1 s; forever.
    int ends = 0;
    Sequence s = Tweens::NewSequence(world);
    // One loop is 0.2 + 0.1 + 0.2 + 0.1 = 0.6 s, or 30 frames, with the counter raised at its end.
    s.Append(Tweens::Move(obj, Vec2{2.f, 0.f}, 0.2f).SetEase(Ease::Linear))
        .AppendInterval(0.1f)
        .Append(Tweens::Move(obj, Vec2{4.f, 0.f}, 0.2f).SetEase(Ease::Linear))
        .AppendInterval(0.1f)
        .AppendCallback([&] { ++ends; })
        .SetLoops(-1);
    Frames(30);  // one loop
    EXPECT_EQ(ends, 1);
    Frames(5);  // 0.1 s into the second loop: back from the start
    // The first move starts from 0 again, not from the 4 where the last loop left the object: half
    // of 0 to 2 is 1.
    EXPECT_NEAR(X(), 1.f, kTol);
    // From here a frame advances the sequence by 0.01 s. Ten frames take this loop from 0.1 to
    // 0.2, eight more to 0.28, still inside the pause that ends at 0.3, and seven more to 0.35.
    s.SetTimeScale(0.5f);
    Frames(10);  // 0.05 s of sequence time: the first move is over
    EXPECT_EQ(X(), 2.f);
    Frames(8);  // the pause is slowed too: at full speed the next move would be under way
    EXPECT_EQ(X(), 2.f);
    Frames(7);
    // 0.05 s into a move of 0.2 s from 2 to 4, which is 2.5.
    EXPECT_NEAR(X(), 2.f + 2.f * 0.05f / 0.2f, kTol);
    // 180 frames at half speed are 1.8 s, three more loops, which takes the count from one to
    // four.
    Frames(60 * 3);
    EXPECT_EQ(ends, 4);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(TweenTest, YoyoSequenceRunsBackwardsSilently) {
    std::vector<std::string> log;
    Sequence s = Tweens::NewSequence(world);
    s.Append(Tweens::Move(obj, Vec2{1.f, 0.f}, 0.1f).SetEase(Ease::Linear))
        .AppendCallback([&] { log.push_back("a"); })
        .Append(Tweens::Move(obj, Vec2{1.f, 1.f}, 0.1f).SetEase(Ease::Linear))
        .SetLoops(3, LoopType::Yoyo);
    Frames(10);
    EXPECT_EQ(obj.position2D(), (Vec2{1.f, 1.f}));
    Frames(3);  // back through the second move
    // 0.06 s back from the end at 0.2 is 0.14 on the timeline, 0.04 into the second move.
    EXPECT_NEAR(obj.position().y, 0.4f, kTol);
    EXPECT_EQ(X(), 1.f);
    Frames(5);  // and through the first
    EXPECT_NEAR(X(), 0.4f, kTol);
    // Running back past the start of the second move must leave its start value behind, or y would
    // keep a remainder while the first move rewinds.
    EXPECT_EQ(obj.position().y, 0.f);
    // Two frames finish the way back and ten play the third pass forwards.
    Frames(12);
    EXPECT_EQ(obj.position2D(), (Vec2{1.f, 1.f}));
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));  // forward passes only
}

TEST_F(TweenTest, SequencePartsAreRunByTheSequence) {
    Tween part = Tweens::Move(obj, Vec2{1.f, 0.f}, 0.2f).SetEase(Ease::Linear);
    Object& other = world.CreateObject("other");
    Tween second = Tweens::Move(other, Vec2{1.f, 0.f}, 0.2f).SetEase(Ease::Linear);
    Sequence s = Tweens::NewSequence(world);
    s.Append(part).Append(second);
    // The parts no longer count as tweens of their own, so only the sequence is left in the
    // manager.
    EXPECT_EQ(world.tweens().Count(), 1u);
    part.Pause();  // acts on the sequence only
    Frames(5);
    EXPECT_NEAR(X(), 0.5f, kTol);
    EXPECT_TRUE(part.IsPlaying());
    s.Pause();
    // A part reports the state of its sequence, which is why its own Pause above changed nothing.
    EXPECT_FALSE(part.IsPlaying());
    s.Play();
    second.Kill();  // drops the part; the sequence goes on
    Frames(15);
    EXPECT_EQ(X(), 1.f);
    // The part was killed before its turn at 0.2 s, so its object never moved.
    EXPECT_EQ(other.position().x, 0.f);
    EXPECT_FALSE(s.IsActive());

    // A started tween, a sequence into itself and a dead tween are refused with a log line.
    std::vector<std::string> lines;
    Log::SetSink([&](std::string_view l) { lines.emplace_back(l); });
    Tween running = Tweens::Move(other, Vec2{2.f, 0.f}, 0.2f).SetEase(Ease::Linear);
    // One frame is enough for the tween to have started, which is what makes it unfit for a
    // sequence.
    Frames(1);
    Sequence t = Tweens::NewSequence(world);
    // The first three are refused one by one, and the chain carries on with the last. Only that
    // one counts, so the duration is 0.1 s.
    t.Append(running).Append(t).Append(second).Append(Tweens::Scale(obj, 2.f, 0.1f));
    // The sink writes to a local list, so it is removed before that list goes away.
    Log::SetSink(nullptr);
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_NEAR(t.Duration(), 0.1f, kTol);
    // With the frame above this makes five of ten, halfway from 0 to 2.
    Frames(4);
    EXPECT_NEAR(other.position().x, 1.f, kTol);  // still running on its own
}

TEST_F(TweenTest, DestroyingTheTargetOrLinkKillsItsTweens) {
    Object& keep = world.CreateObject("keep");
    Object& child = world.CreateObject("child", &obj);
    float value = 0.f;
    int kills = 0;
    Tween move = Tweens::Move(obj, Vec2{5.f, 0.f}, 1.f).OnKill([&] { ++kills; });
    // This tween works on a plain number and has no object of its own; the link ties its life to
    // the child.
    Tween linked = Tweens::To(
                       world, [&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f)
                       .SetLink(&child);
    Sequence seq = Tweens::NewSequence(world);
    // Only the second part belongs to the doomed child, but losing it ends the whole sequence,
    // including the move of the surviving object.
    seq.Append(Tweens::Move(keep, Vec2{1.f, 0.f}, 0.5f)).Append(Tweens::Scale(child, 2.f, 0.5f));
    Tween other = Tweens::Move(keep, Vec2{0.f, 3.f}, 1.f);
    Frames(2);
    world.Destroy(obj);
    EXPECT_TRUE(move.IsActive());  // destroy waits for the end of the frame
    // Destroying the parent takes the child with it, so the linked tween and the sequence end as
    // well as the direct one.
    Frames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(world.tweens().Count(), 1u);

    // Kills by target and returns how many there were: the sequence that also moved this object is
    // already gone.
    EXPECT_EQ(Tweens::Kill(keep), 1);
    EXPECT_FALSE(other.IsActive());
}

TEST(TweenHandleTest, HandlesOutliveTheirWorld) {
    // Declared outside the block, so the handles are still there after the world is destroyed.
    Tween t;
    Sequence s;
    int kills = 0;
    {
        World w;
        Object& o = w.CreateObject("o");
        t = Tweens::Move(o, Vec2{1.f, 0.f}, 1.f);
        s = Tweens::NewSequence(w);
        s.Append(Tweens::Scale(o, 2.f, 1.f)).OnKill([&] { ++kills; });
        w.Tick(0.02f);
    }
    EXPECT_EQ(kills, 1);  // the world's end kills what is left
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(s.IsActive());
    // From here on each call reaches a dead handle and has to do nothing; the unchanged kill count
    // at the end confirms it.
    t.Kill(true);
    t.Restart();
    s.Complete();
    s.Append(Tween{}).SetLoops(3).SetEase(Ease::InBack);
    EXPECT_FALSE(Tween{}.IsActive());
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, BadSettingsFallBackToSafeValues) {
    struct Case {
        float duration;
        int loops;
        float delay;
        int framesToEnd;
    };
    // A length that cannot be used becomes zero, and a zero-length tween ends even when asked to
    // loop forever, which could otherwise never finish. Of the negative loop counts only -1 means
    // forever; -7 and 0 both give one play, five frames for 0.1 s.
    const Case cases[] = {
        {-1.f, 1, 0.f, 1},                                     // negative length: at once
        {std::numeric_limits<float>::quiet_NaN(), 1, 0.f, 1},  // not a number: at once
        {0.f, -1, 0.f, 1},                                     // forever in no time: at once
        {0.1f, 0, 0.f, 5},                                     // zero loops: one
        {0.1f, -7, -3.f, 5},                                   // bad loops and delay
    };
    for (const Case& c : cases) {
        World w;
        Object& o = w.CreateObject("o");
        Tween t = Tweens::Move(o, Vec2{2.f, 0.f}, c.duration).SetLoops(c.loops).SetDelay(c.delay);
        // For one-frame cases this loop does not run, so the check after it shows that even a
        // tween without length waits for the first tick.
        for (int i = 0; i < c.framesToEnd - 1; ++i) w.Tick(0.02f);
        EXPECT_TRUE(t.IsActive()) << c.duration << " " << c.loops;
        w.Tick(0.02f);
        EXPECT_FALSE(t.IsActive()) << c.duration << " " << c.loops;
        EXPECT_EQ(o.position().x, 2.f) << c.duration << " " << c.loops;
    }
    // A negative scale is stored as 0: the tween stands still and does not run backwards.
    Tween t = Tweens::Move(obj, Vec2{1.f, 0.f}, 1.f).SetTimeScale(-2.f);
    Frames(10);
    EXPECT_EQ(X(), 0.f);
    EXPECT_EQ(t.timeScale(), 0.f);
}

}  // namespace
