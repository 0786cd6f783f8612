// The countdown and the watcher on a small level file: what the countdown shows and when it
// reports, a finished level that the countdown cannot lose any more (also with a pull-back
// that outlasts the last second), the watcher's phases, what it counts as moving, and both
// stopping with the level.
#include <climits>
#include <string>

#include "engine/render/TextRenderer.h"
#include "src/devtools/HintDriver.h"
#include "src/levelplay/presentation/TimeDisplayBase.h"
#include "src/levelplay/presentation/UITextPlay.h"
#include "src/levelplay/triggers/TimeTrigger.h"
#include "src/levelplay/triggers/TriggeredTime.h"
#include "tests/scenes/test_levelplay_fixture.h"
#include "tests/support/LogCapture.h"

using engine::Vec2;

namespace {

// Down on the hand, round the box's right side to the goal behind it.
const std::vector<Vec2> kToGoal = {{2.4, -2}, {2.4, 2.4}, {0.3, 3.6}, {0, 4}};

// Times are counted from `start`, not from the call, so several calls with one start do not add up
// their overshoot. The 1e-6 absorbs rounding in the clock: a frame that lands on `t` but for a
// rounding error is not followed by another one. A `t` already past runs no frame.
void RunUntil(LevelplayScene& s, double start, double t) {
    while (s.Now() - start < t - 1e-6) s.Frame();
}

std::string ClockText(LevelplayScene& s) {
    return s.Obj("Clock").GetComponent<TimeTrigger>()->timeDisplayBase->text->text;
}

/// The countdown alone, `seconds` long, restarted.
TimeTrigger& Countdown(LevelplayScene& s, int seconds) {
    // With the watcher off, only the countdown can report a loss by time. The length has to be set
    // before Init, which starts the countdown afresh from it.
    s.Obj("Watcher").SetActive(false);
    auto* clock = s.Obj("Clock").GetComponent<TimeTrigger>();
    clock->secondOnPlay = seconds;
    s.controller->Init();
    return *clock;
}

/// The watcher alone, restarted.
TriggeredTime& Watcher(LevelplayScene& s) {
    // The countdown is off, so it cannot end the level during a long watch. Fields of the watcher
    // that a test changes must be set before this call, because Init starts the cycle with them.
    s.Obj("Clock").SetActive(false);
    auto* w = s.Obj("Watcher").GetComponent<TriggeredTime>();
    s.controller->Init();
    return *w;
}

}  // namespace

TEST(Countdown, NinetySecondsShow0130AtTheStartAndReportAt0000) {
    LevelplayScene s("lp_timed");
    Countdown(s, 90);
    const double t0 = s.Now();
    EXPECT_EQ(ClockText(s), "01:30");
    // The text rounds the time left up to whole seconds: 1.05 s in, 88.95 s are left and it shows
    // 01:29; at 89.95 s the last 0.05 s still show as 00:01.
    RunUntil(s, t0, 1.05);
    EXPECT_EQ(ClockText(s), "01:29");
    RunUntil(s, t0, 89.95);
    EXPECT_EQ(ClockText(s), "00:01");
    EXPECT_EQ(s.Count("lose"), 0);
    RunUntil(s, t0, 90.05);
    EXPECT_EQ(ClockText(s), "00:00");
    EXPECT_EQ(s.Count("lose"), 1);
    EXPECT_NEAR(s.TimeOf("lose") - t0, 90.0, 0.05);
}

TEST(Countdown, TimeTextsOfTheDisplay) {
    // The formatting needs no scene or text object. A negative time is shown as 00:00, and 3599 is
    // 59 * 60 + 59, the last second before a full hour.
    TimeDisplayBase d;
    const std::pair<int, const char*> cases[] = {{0, "00:00"},  {59, "00:59"},   {60, "01:00"},
                                                 {90, "01:30"}, {3599, "59:59"}, {-5, "00:00"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(d.GetTimeString(seconds), text) << seconds;
}

TEST(Countdown, FinishingWithFiveSecondsLeftStopsItAndNoLossFollows) {
    LevelplayScene s("lp_timed");
    TimeTrigger& clock = Countdown(s, 20);
    const double t0 = s.Now();
    s.Down({0, -5});
    s.DragAlong(kToGoal, 3.f);
    // Lifting at 15 s of 20 leaves five seconds, which the clock must still show a second later.
    RunUntil(s, t0, 15.0);
    s.Up();
    s.Run(1.0);
    EXPECT_FALSE(clock.IsCounting());
    EXPECT_EQ(ClockText(s), "00:05");
    // Takes the level past 20 s since the start, where a countdown still running would have
    // reported the loss.
    s.Run(10.0);
    EXPECT_EQ(s.Count("win"), 1);
    EXPECT_EQ(s.Count("lose"), 0);
}

TEST(Countdown, APullBackThatOutlastsTheLastSecondStillWins) {
    LevelplayScene s("lp_timed");
    Countdown(s, 4);
    const double t0 = s.Now();
    s.Down({0, -5});
    s.DragAlong(kToGoal, 6.f);
    RunUntil(s, t0, 3.9);  // lift 0.1 s before the end; the way home takes longer
    s.Up();
    // Runs far beyond the 4 s mark, so both the win and a late report from the countdown would
    // have been seen by now.
    s.Run(3.0);
    EXPECT_EQ(s.Count("win"), 1);
    EXPECT_EQ(s.Count("lose"), 0);
    EXPECT_EQ(s.Count("ignored"), 0);
}

TEST(Countdown, ALootBroughtHomeBeforeTheChecklistIsDoneLetsTheClockRunOn) {
    LevelplayScene s("lp_timed");
    TimeTrigger& clock = Countdown(s, 12);
    // Two entries, both open: bringing the loot home leaves entry 1 unticked, so the rope resets
    // and the level goes on without a win.
    s.controller->isGoals.assign(2, false);  // entry 1 is a sub-goal not yet ticked
    s.Down({0, -5});
    s.DragAlong(kToGoal, 6.f);
    s.Up();
    // Taken at the lift, to compare with the text once the arm is home. An equal text shows that
    // the clock was held during the pull-back and not reset.
    const std::string atLift = ClockText(s);
    while (s.Count("ropeReset") == 0 && s.Now() < 30) s.Frame();
    ASSERT_EQ(s.Count("ropeReset"), 1);  // home with no result
    EXPECT_EQ(ClockText(s), atLift);     // the way home does not count
    EXPECT_TRUE(clock.IsCounting());
    // The full length of the countdown, so whatever was left at the lift has run out by the end.
    s.Run(12.0);
    EXPECT_EQ(ClockText(s), "00:00");
    EXPECT_EQ(s.Count("lose"), 1);
}

TEST(Countdown, ALevelLostOtherwiseStopsTheCountdown) {
    LevelplayScene s("lp_timed");
    TimeTrigger& clock = Countdown(s, 3);
    s.controller->SentResultTrigger(triggered::Lose, 0);
    EXPECT_FALSE(clock.IsCounting());
    // Longer than the 3 s countdown, so a clock that had kept running would have sent its own
    // loss.
    s.Run(5.0);
    EXPECT_EQ(s.Count("lose"), 1);
    EXPECT_EQ(s.Count("ignored"), 0);  // no second report after the level ended
}

TEST(Countdown, ALengthOfZeroIsLoggedAndStaysStill) {
    LevelplayScene s("lp_timed");
    // Must exist before Countdown(), since the bad length is logged during the Init in there.
    test_support::LogCapture log;
    TimeTrigger& clock = Countdown(s, 0);
    EXPECT_GE(log.Find("field 'secondOnPlay': must be more than 0 seconds, it is 0"), 0);
    s.Run(2.0);
    EXPECT_FALSE(clock.IsCounting());
    EXPECT_EQ(s.Count("lose"), 0);
}

// The cycle runs calm from 0 to 4 s, warning from 4 to 7, watching from 7 to 10, then calm again,
// so the second warning starts at 14 s. The phase changes are checked about 0.05 s to either side,
// which leaves room for the frame they fall on.
TEST(Watcher, ACalmValueOfFourWarnsAtFourSecondsAndWatchesThreeSecondsLater) {
    LevelplayScene s("lp_timed");
    TriggeredTime& w = Watcher(s);
    auto* warning = s.Obj("Warning").GetComponent<engine::TextRenderer>();
    const double t0 = s.Now();
    EXPECT_EQ(w.phase(), TriggeredTime::Phase::Calm);
    EXPECT_FALSE(warning->enabled());
    RunUntil(s, t0, 3.95);
    EXPECT_EQ(w.phase(), TriggeredTime::Phase::Calm);
    RunUntil(s, t0, 4.05);
    EXPECT_EQ(w.phase(), TriggeredTime::Phase::Warning);
    EXPECT_TRUE(warning->enabled());
    // The warning shows the seconds left until the watch, rounded up: 3 as it starts, 2 once a
    // full second has gone.
    EXPECT_EQ(warning->text, "3");
    RunUntil(s, t0, 5.05);
    EXPECT_EQ(warning->text, "2");
    RunUntil(s, t0, 6.95);
    EXPECT_EQ(w.phase(), TriggeredTime::Phase::Warning);
    EXPECT_FALSE(s.Obj("Eyes").activeSelf());
    RunUntil(s, t0, 7.05);
    EXPECT_EQ(w.phase(), TriggeredTime::Phase::Watching);
    EXPECT_FALSE(warning->enabled());
    EXPECT_TRUE(s.Obj("Eyes").activeSelf());
    RunUntil(s, t0, 10.05);  // three seconds of watching, then calm again
    EXPECT_EQ(w.phase(), TriggeredTime::Phase::Calm);
    EXPECT_FALSE(s.Obj("Eyes").activeSelf());
    RunUntil(s, t0, 14.05);
    EXPECT_EQ(w.phase(), TriggeredTime::Phase::Warning);
}

TEST(Watcher, ARestartDuringTheWarningCountsTheNextWarningFromThreeAgain) {
    LevelplayScene s("lp_timed");
    auto* w = s.Obj("Watcher").GetComponent<TriggeredTime>();
    // Has to be set before Watcher() runs Init. With no calm the warning text is there without a
    // single frame being run.
    w->staticTimeTrigger = 0;  // all warning: it starts at once
    Watcher(s);
    auto* warning = s.Obj("Warning").GetComponent<engine::TextRenderer>();
    EXPECT_EQ(warning->text, "3");
    s.Run(1.1);
    EXPECT_EQ(warning->text, "2");
    // Init comes 1.1 s into the warning, with the text at 2. The count must go back to 3 and take
    // its full time again: 2 after 1.1 s and 1 after 2.1 s.
    s.controller->Init();  // restarted from the level's menu, the level still on
    EXPECT_EQ(w->phase(), TriggeredTime::Phase::Warning);
    EXPECT_EQ(warning->text, "3");
    s.Run(1.1);
    EXPECT_EQ(warning->text, "2");
    s.Run(1.0);
    EXPECT_EQ(warning->text, "1");
}

TEST(Watcher, WhatCountsAsMovingWhileItWatches) {
    struct Case {
        const char* what;
        bool fingerDown;
        float drift;
        bool reports;
    };
    // Both conditions are needed to report: a finger on the screen and a drift of more than 0.3.
    // The limit itself is still allowed, and without a finger even ten times that distance is
    // ignored.
    const Case cases[] = {
        {"finger lifted, a long drift", false, 3.f, false},
        {"finger down, a drift of exactly 0.3", true, 0.3f, false},
        {"finger down, a drift just over 0.3", true, 0.31f, true},
        {"finger down, no drift", true, 0.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelplayScene s("lp_timed");
        Watcher(s);
        engine::Object& standIn = s.Obj("StandIn");
        const Vec2 start = standIn.position2D();
        if (c.fingerDown) s.Down({0, -5});
        // Calm takes 4 s and the warning 3 s, so 7.3 s is shortly after the watch has begun. The
        // half second run after the move stays inside the same watch, which lasts until 10 s.
        RunUntil(s, s.Now(), 7.3);  // watching
        // The whole drift is made in one jump, so its size is the exact value from the case.
        standIn.SetPosition(Vec2{start.x, start.y + c.drift});
        s.Run(0.5);
        EXPECT_EQ(s.Count("lose"), c.reports ? 1 : 0);
    }
}

TEST(Watcher, StopsItsCycleWhenTheLevelEnds) {
    LevelplayScene s("lp_timed");
    TriggeredTime& w = Watcher(s);
    s.Run(2.0);
    s.controller->SentResultTrigger(triggered::Lose, 0);
    EXPECT_EQ(w.phase(), TriggeredTime::Phase::Stopped);
    // Events up to the loss are left out, because the watcher may rightly have sent some. The 12 s
    // that follow are longer than a full cycle of 10 s, so a cycle still running would show up.
    const std::size_t seen = s.events.size();
    s.Run(12.0);
    for (std::size_t i = seen; i < s.events.size(); ++i)
        EXPECT_NE(s.events[i].value("event", ""), "watcher") << s.events[i].dump();
}

TEST(Watcher, ALootBroughtHomeBeforeTheChecklistIsDoneLetsItWatchAgain) {
    LevelplayScene s("lp_timed");
    TriggeredTime& w = Watcher(s);
    s.controller->isGoals.assign(2, false);  // entry 1 is a sub-goal not yet ticked
    s.Down({0, -5});
    s.DragAlong(kToGoal, 6.f);
    s.Up();
    while (s.Count("ropeReset") == 0 && s.Now() < 30) s.Frame();
    ASSERT_EQ(s.Count("ropeReset"), 1);  // home with no result
    // The phase is read one frame after the rope reset, by which time the watcher has begun its
    // new cycle.
    s.Frame();
    EXPECT_EQ(w.phase(), TriggeredTime::Phase::Calm);  // a new cycle
    const double back = s.Now();
    // Calm and warning take 7 s together, counted from the return home, so the cycle starts from
    // its beginning and does not resume where the lift left it.
    RunUntil(s, back, 7.1);
    EXPECT_EQ(w.phase(), TriggeredTime::Phase::Watching);
}

TEST(Watcher, BadLengthsAreLoggedAndItStaysCalm) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*spoil)(TriggeredTime&);
        const char* logged;
    };
    const Case cases[] = {
        {"no watching time", [](TriggeredTime& w) { w.timeWaitContinue = 0; }, "timeWaitContinue"},
        {"a negative calm", [](TriggeredTime& w) { w.staticTimeTrigger = -1; },
         "staticTimeTrigger"},
        // Past an hour; the largest int would overflow when the warning is added.
        {"a calm of the largest int", [](TriggeredTime& w) { w.staticTimeTrigger = INT_MAX; },
         "staticTimeTrigger': must be at most 3600 seconds"},
        {"a random calm past an hour",
         [](TriggeredTime& w) {
             w.isRandomTime = true;
             // One second above the limit of 3600.
             w.randomMax = 3601;
         },
         "randomMax': must be at most 3600"},
        {"a watch of a day", [](TriggeredTime& w) { w.timeWaitContinue = 86400; },
         "timeWaitContinue': must be at most"},
        {"an empty random range",
         [](TriggeredTime& w) {
             w.isRandomTime = true;
             // The upper end of the range is exclusive, so equal ends leave no value to draw.
             w.randomMin = w.randomMax = 3;
         },
         "randomMin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelplayScene s("lp_timed");
        auto* w = s.Obj("Watcher").GetComponent<TriggeredTime>();
        // The order matters: the field is spoiled first, then the log capture opens, and only then
        // does Watcher() run the Init that checks the field and logs it.
        c.spoil(*w);
        test_support::LogCapture log;
        Watcher(s);
        EXPECT_GE(log.Find(c.logged), 0);
        s.Run(12.0);
        // After a bad length the cycle does not run at all: the phase is Stopped, not Calm, and
        // after more than 10 s the eyes have still not opened.
        EXPECT_EQ(w->phase(), TriggeredTime::Phase::Stopped);
        EXPECT_FALSE(s.Obj("Eyes").activeSelf());
    }
}

TEST(Watcher, ARandomCalmLengthComesFromItsRangeAndRepeatsEachAttempt) {
    LevelplayScene s("lp_timed");
    auto* w = s.Obj("Watcher").GetComponent<TriggeredTime>();
    w->isRandomTime = true;
    w->randomMin = 2;
    w->randomMax = 5;
    Watcher(s);
    std::vector<int> first, again;
    // Each call draws the next calm length, here one of 2, 3 or 4 since randomMax is excluded.
    // Init starts the sequence over, so the second twenty draws must equal the first twenty, in
    // order.
    for (int i = 0; i < 20; ++i) first.push_back(w->TimeTrigger());
    s.controller->Init();
    for (int i = 0; i < 20; ++i) again.push_back(w->TimeTrigger());
    EXPECT_EQ(first, again);
    for (int v : first) {
        EXPECT_GE(v, 2);
        EXPECT_LT(v, 5);
    }
}

TEST(Watcher, AHintPathWithARestThroughTheWatchWinsAndWithoutOneLoses) {
    struct Case {
        const char* what;
        float rest;
        const char* result;
    };
    const Case cases[] = {{"no rest: still moving when it looks", 0.f, "lose"},
                          {"a rest on the corner through the watch", 5.f, "win"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelplayScene s("lp_timed");
        TriggeredTime& w = Watcher(s);
        // The watcher follows the scene's own hand here, so the movement made by the hint driver
        // is what it judges.
        w.hand = &s.hand();
        const std::vector<Vec2> path = {{0, -5}, {2.4, -2}, {2.4, 2.4}, {0.3, 3.6}, {0, 4}};
        // The rests belong to the path points in order, so c.rest is spent at {2.4, 2.4}. That
        // corner is about 8.2 units along the path, reached after some 5.5 s at 1.5 units a
        // second. A rest of 5 s lasts until about 10.5 s and covers the watch from 7 to 10 s;
        // without it the hand is still on its way at 7 s.
        HintDriver driver(path, 1.5f, {0, 0, c.rest, 0, 0});
        // Ends at the first result, or after 20 s of frames so that a run without a result fails
        // the check below and does not hang. The driver goes first, so its touch is there for the
        // frame that follows.
        for (int i = 0; i < 60 * 20 && s.Count("win") + s.Count("lose") == 0; ++i) {
            driver.Frame(s.world, s.input, LevelplayScene::kFrame);
            s.Frame();
        }
        EXPECT_EQ(s.Count(c.result), 1);
    }
}
