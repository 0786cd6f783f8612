// The switch goal on a small level file: how long a touch keeps it on, the door it opens,
// the hand resting on it, the latch of a pull-back, and the reset of a new attempt.
#include "src/levelplay/triggers/SwitchTriggerObj.h"
#include "tests/scenes/test_levelplay_fixture.h"

using engine::Vec2;

namespace {

SwitchTriggerObj& Switch(LevelplayScene& s) {
    return *s.Obj("Switch").GetComponent<SwitchTriggerObj>();
}

// Reads one door and expects the other in the opposite state, so a call also fails when both doors
// show or both are hidden.
bool DoorOpen(LevelplayScene& s) {
    const bool open = s.Obj("DoorOpen").activeSelf();
    EXPECT_NE(open, s.Obj("DoorClosed").activeSelf()) << "one door at a time";
    return open;
}

}  // namespace

TEST(Switch, StartsOffWithTheDoorClosed) {
    LevelplayScene s("lp_switch");
    EXPECT_FALSE(Switch(s).IsSwitchActive());
    EXPECT_FALSE(DoorOpen(s));
}

TEST(Switch, ATouchKeepsItOnForHalfASecond) {
    LevelplayScene s("lp_switch");
    Switch(s).SetSwitchTrigger(true, false);
    // Read with no frame run since the touch, so the half second is measured from the touch
    // itself; 0.48 and 0.52 then check it from both sides.
    const double t0 = s.Now();
    EXPECT_TRUE(DoorOpen(s));
    while (s.Now() - t0 < 0.48) s.Frame();
    EXPECT_TRUE(Switch(s).IsSwitchActive());
    while (s.Now() - t0 < 0.52) s.Frame();
    EXPECT_FALSE(Switch(s).IsSwitchActive());
    EXPECT_FALSE(DoorOpen(s));
}

TEST(Switch, TouchedEveryFrameItStaysOnAndFallsBackHalfASecondAfterTheLast) {
    LevelplayScene s("lp_switch");
    for (int i = 0; i < 120; ++i) {
        Switch(s).SetSwitchTrigger(true, false);
        s.Frame();
        ASSERT_TRUE(Switch(s).IsSwitchActive()) << "frame " << i;
    }
    // One frame has already run since the last touch, so this is slightly later than the touch;
    // the margins are therefore wider here, 0.45 and 0.55.
    const double last = s.Now();
    while (s.Now() - last < 0.45) s.Frame();
    EXPECT_TRUE(DoorOpen(s));
    while (s.Now() - last < 0.55) s.Frame();
    EXPECT_FALSE(DoorOpen(s));
}

TEST(Switch, LatchedItStaysOnAndAnOffTurnsItOffAtOnce) {
    LevelplayScene s("lp_switch");
    Switch(s).SetSwitchTrigger(true, true);
    // Six times the half second an unlatched touch lasts, so only the latch can still hold the
    // door open.
    s.Run(3.0);
    EXPECT_TRUE(DoorOpen(s));
    // An off clears the latch too, and it works inside the call: no frame runs before the door is
    // read.
    Switch(s).SetSwitchTrigger(false, false);
    EXPECT_FALSE(DoorOpen(s));
}

TEST(Switch, TheHandRestingOnItKeepsTheDoorOpenAndLeavingClosesIt) {
    LevelplayScene s("lp_switch");
    s.Down({0, -5});
    s.DragTo({3, -3}, 4.f);
    s.Run(1.5);
    EXPECT_TRUE(DoorOpen(s));
    s.DragTo({0, -5}, 4.f);
    // Longer than the half second that is left after the hand's last contact.
    s.Run(0.7);
    EXPECT_FALSE(DoorOpen(s));
}

TEST(Switch, ARestartTurnsItOff) {
    LevelplayScene s("lp_switch");
    Switch(s).SetSwitchTrigger(true, true);
    // The switch is latched and no frame runs before the checks, so it is Init itself that must
    // turn it off.
    s.controller->Init();
    EXPECT_FALSE(Switch(s).IsSwitchActive());
    EXPECT_FALSE(DoorOpen(s));
}

TEST(Switch, TheArmAcrossItCountsAsReachedAndAPullBackLatchesItOn) {
    LevelplayScene s("lp_switch");
    // On the arm's way from the shoulder to the box's corner.
    s.Obj("Switch").SetPosition(Vec2{0.7f, -3.4f});
    s.Down({0, -5});
    s.DragAlong({{2.4, -2}, {2.4, 2.4}, {0.3, 3.6}, {0, 4}}, 4.f);
    s.Run(0.5);
    // The rest of the test means nothing unless the arm touches the switch, so it stops here if
    // the path misses it.
    ASSERT_TRUE(Switch(s).IsSwitchActive()) << "the arm does not lie across the switch";
    s.Up();
    // Gathered frame by frame, so a door that closes for a single frame of the pull-back and opens
    // again still fails the test.
    bool alwaysOpen = true;
    while (s.rope().isWaitForPullBack && s.Count("win") == 0) {
        alwaysOpen = alwaysOpen && DoorOpen(s);
        s.Frame();
    }
    EXPECT_TRUE(alwaysOpen);
    s.Run(1.0);
    EXPECT_EQ(s.Count("win"), 1);
}
