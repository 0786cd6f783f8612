// Lifting the finger with every goal reached: the pull-back through the wrap points, goals
// carried and picked up on the way, the win, the mode's speed and the stall guard.
#include "src/levelplay/ports/ILevelFlow.h"
#include "tests/scenes/test_levelplay_fixture.h"

using engine::Vec2;

namespace {

const std::vector<Vec2> kAroundBoxToGoal = {{0, -5}, {2.4, -2}, {2.4, 2.4}, {0.3, 3.6}, {0, 4}};

class ModeFlow : public ILevelFlow {
  public:
    explicit ModeFlow(GameMode m) : mode(m) {}
    GameMode CurrentMode() const override { return mode; }
    int CurrentLevel() const override { return 1; }
    GameMode mode;
};

/// Drags to the goal straight up (the box moved aside), lifts, and returns the seconds from
/// the lift to the win report (-1 without one).
double StraightPullTime(LevelplayScene& s) {
    s.Obj("Box").SetPosition(Vec2{20, 0});
    s.Down({0, -5});
    s.DragTo({0, 4});
    s.Run(0.5);
    s.Up();
    const double lifted = s.Now();
    s.Run(4.0);
    const double won = s.TimeOf("win");
    return won < 0 ? -1 : won - lifted;
}

}  // namespace

TEST(PullBack, ThroughTheWrapPointsCarryingTheGoalsAndPickingOneUpThenWins) {
    LevelplayScene s("lp_two_goals");
    // On the arm's first leg: reached by the rope, and within reach of the way home.
    s.Obj("GoalB").SetPosition(Vec2{0.55f, -3.6f});
    s.Down({0, -5});
    s.DragAlong(kAroundBoxToGoal);
    s.Run(0.5);
    ASSERT_TRUE(s.rope().reachAllGoal);
    const std::vector<Vec2> wraps = s.rope().warpPoint;
    ASSERT_FALSE(wraps.empty());
    s.Up();
    std::vector<Vec2> trail;
    double won = -1;
    for (int i = 0; i < 300 && won < 0; ++i) {
        s.Frame();
        trail.push_back(s.handPos());
        won = s.TimeOf("win");
    }
    ASSERT_GE(won, 0) << "no win";
    for (Vec2 w : wraps) {
        float best = 1e9f;
        for (Vec2 p : trail) best = std::min(best, Vec2::Distance(p, w));
        EXPECT_LT(best, 0.1f) << "wrap point " << w.x << "," << w.y << " not visited";
    }
    // Both goals came home with the hand (the rest position is the hand's start).
    EXPECT_TRUE(s.Trigger("GoalB").beingPulled || s.controller->IsLevelEnded());
    EXPECT_LT(Vec2::Distance(s.Obj("GoalA").position2D(), {0, -5}), 1.2f);
    EXPECT_LT(Vec2::Distance(s.Obj("GoalB").position2D(), {0, -5}), 1.2f);
    EXPECT_EQ(s.Count("picture"), 1);
    EXPECT_TRUE(s.Obj("WinPicture").activeSelf());
    EXPECT_FALSE(s.Obj("GamePlay").activeSelf());
}

TEST(PullBack, LargeMapPullsBackTwiceAsFast) {
    LevelplayScene normal("lp_box");
    const double tNormal = StraightPullTime(normal);
    LevelplayScene large("lp_box");
    ModeFlow flow(GameMode::LargeMap);
    engine::Connection flowPort = large.world.ports().Install<ILevelFlow>(flow);
    const double tLarge = StraightPullTime(large);
    ASSERT_GT(tNormal, 0);
    ASSERT_GT(tLarge, 0);
    // About 9 units at 10 (20) units per second, plus a frame or two of reporting.
    EXPECT_NEAR(tNormal, 0.9, 0.1);
    EXPECT_NEAR(tLarge, 0.45, 0.1);
}

TEST(PullBack, AStalledPullBackLosesAfterThreeSeconds) {
    LevelplayScene s("lp_box");
    s.Obj("Box").SetPosition(Vec2{20, 0});
    s.Down({0, -5});
    s.DragTo({0, 4});
    s.Run(0.5);
    s.rope().pullBackSpeed = 0.f;  // the hand cannot move
    s.Up();
    const double lifted = s.Now();
    s.Run(4.0);
    ASSERT_EQ(s.Count("lose"), 1);
    EXPECT_NEAR(s.TimeOf("lose") - lifted, 3.0, 0.1);
    EXPECT_EQ(s.Count("win"), 0);
}

TEST(PullBack, ALongSlowLegIsProgressNotAStall) {
    LevelplayScene s("lp_box");
    s.rope().pullBackSpeed = 1.5f;  // about 6 s for the 9 units home
    const double t = StraightPullTime(s);
    EXPECT_EQ(s.Count("lose"), 0);
    EXPECT_EQ(t, -1);  // not home yet after 4 s
    s.Run(4.0);
    EXPECT_EQ(s.Count("win"), 1);
    EXPECT_EQ(s.Count("lose"), 0);
}

TEST(PullBack, AGoalBroughtHomeEarlyCanStillWinOnceTheChecklistIsDone) {
    LevelplayScene s("lp_box");
    s.controller->isGoals.assign(2, false);  // entry 1 is a sub-goal not yet ticked
    s.Obj("Box").SetPosition(Vec2{20, 0});
    s.Down({0, -5});
    s.DragTo({0, 4});
    s.Run(0.5);
    s.Up();
    s.Run(5.0);  // home, no result, rope reset; long past the stall guard
    EXPECT_EQ(s.Count("win"), 1);
    EXPECT_EQ(s.Count("picture"), 0);
    EXPECT_EQ(s.Count("lose"), 0);
    EXPECT_EQ(s.Count("ropeReset"), 1);
    EXPECT_FALSE(s.Trigger("Goal").isTrigger);  // re-armed
    EXPECT_TRUE(s.controller->isGoals[0]);      // its tick kept
    s.controller->SentResultTrigger(triggered::SubGoal, 1);
    s.Down({0, -5});
    s.DragTo({0, 4});
    s.Run(0.5);
    s.Up();
    s.Run(2.0);
    EXPECT_EQ(s.Count("win"), 2);
    EXPECT_EQ(s.Count("picture"), 1);
    EXPECT_TRUE(s.controller->IsLevelWon());
}
