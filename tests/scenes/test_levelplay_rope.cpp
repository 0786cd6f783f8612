// The rope, the hand and the pointer on small level files: wrapping, contacts along the arm,
// the hand's own contacts, the pull-back and its stall guard.
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "src/levelplay/rope/RopeSegmentFlash.h"
#include "tests/scenes/test_levelplay_fixture.h"

using engine::Vec2;

namespace {

// Down on the hand, around the box's right side and over it to (x, 3).
const std::vector<Vec2> kAroundBox = {{0, -5}, {2.4, -2}, {2.4, 2.4}, {0, 3.2}};

}  // namespace

TEST(Rope, DraggingAroundABoxAddsPushedOffPointsAndMovingBackRemovesThem) {
    LevelplayScene s("lp_box");
    s.Down({0, -5});
    s.DragAlong(kAroundBox);
    s.Run(0.5);
    RopeManager& rope = s.rope();
    ASSERT_FALSE(rope.warpPoint.empty());
    for (Vec2 p : rope.warpPoint) {
        // Outside the 2x2 box, off its surface by about half the line width.
        const float out = std::max(std::abs(p.x), std::abs(p.y)) - 1.f;
        EXPECT_GT(out, 0.05f) << p.x << "," << p.y;
        EXPECT_LT(out, 0.6f) << p.x << "," << p.y;
    }
    EXPECT_EQ(rope.warpConnects.front(), Vec2(0, -6));
    // Back to the start: the line to the hand clears and every point goes.
    s.DragAlong({{2.4, 2.4}, {2.4, -2}, {0, -5}});
    s.Run(0.5);
    EXPECT_TRUE(rope.warpPoint.empty());
    EXPECT_TRUE(rope.warpConnects.empty());  // nothing stale left to check for contacts
}

TEST(Rope, OnceStraightAgainTheOldBentPathReachesNothing) {
    LevelplayScene s("lp_two_goals");
    s.Obj("GoalB").SetPosition(Vec2{-0.3f, 2.2f});  // on the arm bent over the box
    s.Down({0, -5});
    s.DragAlong({{2.4, -2}, {2.4, 2.4}, {0.3, 3.4}, {-1.5, 3.6}});
    s.Run(0.3);
    ASSERT_FALSE(s.rope().warpPoint.empty());
    ASSERT_TRUE(s.Trigger("GoalB").beReached);
    s.DragAlong({{0.3, 3.4}, {2.4, 2.4}, {3.0, 0.5}});
    s.Run(0.5);
    ASSERT_TRUE(s.rope().warpPoint.empty());
    EXPECT_FALSE(s.Trigger("GoalB").beReached);
    EXPECT_FALSE(s.rope().reachSomeGoal);
}

TEST(Rope, StraightRopeAcrossAnObstacleChangesNothing) {
    LevelplayScene s("lp_obstacle");
    s.Obj("Box").SetPosition(Vec2{20, 0});  // no scenery to wrap around
    s.Obj("Laser").SetPosition(Vec2{0, 0});
    s.Down({0, -5});
    s.DragAlong({{2.6, -2}, {2.6, 2}, {0, 3}});
    s.Run(1.5);
    EXPECT_TRUE(s.rope().warpPoint.empty());
    EXPECT_FALSE(s.rope().reachObstacle);
    EXPECT_EQ(s.Count("lose"), 0);
    EXPECT_TRUE(s.pointer().isFollowFinger);
}

TEST(Rope, BentRopeAcrossAnObstacleLosesHalfASecondLater) {
    LevelplayScene s("lp_obstacle");
    // Upright, left of the box: the hand passes above it, the arm bent round the box's right
    // side comes back across it.
    s.Obj("Laser").SetPosition(Vec2{-1.6f, 0.8f});
    s.Obj("Laser").SetRotation(90.f);
    s.Down({0, -5});
    s.DragAlong({{2.4, -2}, {2.4, 2.4}, {0.3, 3.4}});
    double touched = -1;
    const Vec2 target{-2.4f, 2.6f};
    for (int i = 0; i < 240 && touched < 0; ++i) {
        s.DragTo(Vec2::Lerp({0.3f, 3.4f}, target, std::min(1.f, i / 60.f)));
        if (s.rope().reachObstacle) touched = s.Now();
    }
    ASSERT_GE(touched, 0) << "the arm never met the laser";
    // The hand itself stayed clear of the beam (x -1.75..-1.45, y -0.7..2.3).
    const Vec2 h = s.handPos();
    const float dx = std::max({-1.75f - h.x, 0.f, h.x + 1.45f});
    const float dy = std::max({-0.7f - h.y, 0.f, h.y - 2.3f});
    EXPECT_GT(std::sqrt(dx * dx + dy * dy), 0.4f);
    EXPECT_FALSE(s.rope().warpPoint.empty());
    EXPECT_FALSE(s.pointer().isFollowFinger);
    s.Run(1.0);
    ASSERT_EQ(s.Count("lose"), 1);
    EXPECT_NEAR(s.TimeOf("lose") - touched, 0.5, 0.05);
    EXPECT_EQ(s.Count("picture"), 1);
}

// The leg that touched flashes red alone until the result; the rest of the arm keeps its
// colour. `leg` is the expected leg: the last (to the hand) when the hand sweeps the arm onto
// the laser, the shoulder's when the laser moves onto a bent arm.
TEST(Rope, ABentArmLossFlashesTheLegThatTouchedNotTheWholeArm) {
    struct Case {
        const char* name;
        bool laserMoves;
    };
    for (const Case& c : {Case{"the hand sweeps the last leg", false},
                          Case{"the laser comes onto the shoulder's leg", true}}) {
        LevelplayScene s("lp_obstacle");
        RopeManager& rope = s.rope();
        auto* flash = s.Obj("SegmentFlash").GetComponent<RopeSegmentFlash>();
        auto* line = s.Obj("SegmentFlash").GetComponent<engine::LineRenderer>();
        auto* arm = s.Obj("Rope").GetComponent<engine::LineRenderer>();
        ASSERT_TRUE(flash && line && arm);
        s.Down({0, -5});
        if (c.laserMoves) {
            s.DragAlong(kAroundBox);
            s.Run(0.3);
            ASSERT_GE(rope.warpConnects.size(), 3u) << c.name;
            EXPECT_FALSE(flash->IsLit());
            // Upright across the middle of the shoulder's leg, well away from the hand.
            const Vec2 mid = Vec2::Lerp(rope.warpConnects[0], rope.warpConnects[1], 0.5f);
            s.Obj("Laser").SetRotation(90.f);
            s.Obj("Laser").SetPosition(mid);
            for (int i = 0; i < 30 && !rope.reachObstacle; ++i) s.Frame();
        } else {
            s.Obj("Laser").SetPosition(Vec2{-1.6f, 0.8f});
            s.Obj("Laser").SetRotation(90.f);
            s.DragAlong({{2.4, -2}, {2.4, 2.4}, {0.3, 3.4}});
            for (int i = 0; i < 240 && !rope.reachObstacle; ++i)
                s.DragTo(Vec2::Lerp({0.3f, 3.4f}, {-2.4f, 2.6f}, std::min(1.f, i / 60.f)));
        }
        ASSERT_TRUE(rope.reachObstacle) << c.name;
        const RopeManager::ArmSegment leg = rope.lossSegment();
        const int last = static_cast<int>(rope.warpConnects.size()) - 2;
        EXPECT_EQ(leg.index, c.laserMoves ? 0 : last) << c.name;
        EXPECT_EQ(leg.toHand, !c.laserMoves) << c.name;
        s.Frame();
        EXPECT_TRUE(flash->IsLit()) << c.name;
        EXPECT_EQ(flash->Leg(), leg.index);
        // The flash lies on that leg as the arm is now; the hand's leg ends at the hand.
        ASSERT_EQ(line->positionCount(), 2);
        if (leg.toHand) {
            EXPECT_EQ(line->GetPosition(0), rope.warpPoint.back()) << c.name;
            EXPECT_LT(Vec2::Distance(line->GetPosition(1), s.handPos()), 1e-3f) << c.name;
        } else {
            EXPECT_EQ(line->GetPosition(0), rope.warpConnects[leg.index]) << c.name;
            EXPECT_EQ(line->GetPosition(1), rope.warpConnects[leg.index + 1]) << c.name;
        }
        // The arm itself is not painted the obstacle colour.
        EXPECT_NE(arm->startColor(), rope.lineColorList[2]) << c.name;
        // It flashes: dark and lit again within the half second, then gone with the reset.
        bool dark = false, relit = false;
        for (int i = 0; i < 24; ++i) {
            s.Frame();
            dark = dark || !flash->IsLit();
            relit = relit || (dark && flash->IsLit());
        }
        EXPECT_TRUE(dark && relit) << c.name;
        s.Run(1.0);
        ASSERT_EQ(s.Count("lose"), 1) << c.name;
        EXPECT_EQ(rope.lossSegment().index, -1);
    }
}

TEST(Hand, TouchingAnObstacleLosesHalfASecondLaterEvenWhenItLeavesAtOnce) {
    LevelplayScene s("lp_obstacle");
    s.Obj("Box").SetPosition(Vec2{20, 0});
    s.Obj("Laser").SetPosition(Vec2{0, -3});
    s.Down({0, -5});
    s.DragTo({0, -3.2}, 6.f);
    double touched = -1;
    for (int i = 0; i < 60 && touched < 0; ++i) {
        s.Frame();
        if (s.rope().reachObstacle) touched = s.Now();
    }
    ASSERT_GE(touched, 0);
    // Pull the hand straight off: leaving clears the obstacle state and colour at once.
    s.hand().SetPosition(Vec2{0, -5});
    s.Frame();
    s.Frame();
    EXPECT_FALSE(s.rope().reachObstacle);
    s.Run(1.0);
    ASSERT_EQ(s.Count("lose"), 1);
    EXPECT_NEAR(s.TimeOf("lose") - touched, 0.5, 0.05);
}

TEST(Hand, ItsColliderSwitchedBackOnIsWhereTheHandIsAfterAMoveBeforeTheNextStep) {
    LevelplayScene s("lp_box");
    s.Run(0.2);
    HandControl& hand = *HandControl::Instance;
    hand.SetSpring(false);  // as a pull-back does
    s.Frame();
    // Put somewhere else with the spring and collider back on, before the next step; the
    // rope's rays in that step are the first queries and build the collider.
    const Vec2 at{3.f, 4.f};
    s.hand().SetPosition(at);
    s.pointer().gameObject().SetPosition(at);
    s.pointer().targetPosition = engine::Vec3{at, 0.f};
    hand.SetSpring(true);
    s.Frame();
    auto* circle = s.hand().GetComponent<engine::CircleCollider2D>();
    const std::uint32_t handLayer = 1u << s.hand().layer;
    EXPECT_EQ(engine::Physics2D::OverlapPoint(s.world, s.handPos(), handLayer), circle);
    EXPECT_EQ(engine::Physics2D::OverlapPoint(s.world, at + (at - Vec2{0, -5}), handLayer),
              nullptr);  // not shifted on by the move
}

TEST(Pointer, CoversFifteenPercentOfTheDistancePerPhysicsStep) {
    LevelplayScene s("lp_box");
    J_TestPointer& p = s.pointer();
    const Vec2 start = p.gameObject().position2D();
    p.targetPosition = engine::Vec3{start + Vec2{0, 4}, 0};
    for (int i = 0; i < 10; ++i) p.FixedUpdate();
    const float covered = Vec2::Distance(p.gameObject().position2D(), start) / 4.f;
    EXPECT_NEAR(covered, 1.f - std::pow(0.85f, 10.f), 1e-4);  // about 80 %
}

TEST(Pointer, FollowsTheDragDistanceNotTheFinger) {
    LevelplayScene s("lp_box");
    const Vec2 start = s.pointer().gameObject().position2D();
    s.Down({4, -8});  // far from the hand
    s.DragTo({5, -7});
    s.Run(0.5);
    const Vec2 moved = s.pointer().gameObject().position2D() - start;
    EXPECT_NEAR(moved.x, 1.f, 0.02f);
    EXPECT_NEAR(moved.y, 1.f, 0.02f);
}

TEST(Rope, LiftingOnAGoalBeforeEveryGoalIsReachedOnlyStopsThePointerAtTheHand) {
    LevelplayScene s("lp_two_goals");
    s.Obj("GoalB").SetPosition(Vec2{-4, -2});  // never touched
    s.Down({0, -5});
    s.DragAlong(kAroundBox);
    s.DragTo({0, 4});
    s.Run(0.4);
    ASSERT_TRUE(HandControl::Instance->isHandOnGoal);
    EXPECT_FALSE(s.rope().reachAllGoal);
    s.Up();
    const Vec2 here = s.handPos();
    EXPECT_FALSE(s.rope().isWaitForPullBack);
    EXPECT_FALSE(s.rope().isPullBack);
    EXPECT_NEAR(s.pointer().targetPosition.x, here.x, 0.05f);
    EXPECT_NEAR(s.pointer().targetPosition.y, here.y, 0.05f);
    s.Run(4.0);
    EXPECT_EQ(s.Count("win") + s.Count("lose"), 0);
}

TEST(Hand, TurnsToFaceItsMoveButNotForShortOnesAndAwayWhenPulledHome) {
    LevelplayScene s("lp_box");
    HandControl& hand = *HandControl::Instance;
    hand.SetSpring(false);  // moved by hand here
    s.pointer().isFollowFinger = false;
    auto moveBy = [&](Vec2 d) {
        s.hand().SetPosition(s.handPos() + d);
        s.Run(0.4);  // longer than a turn
    };
    moveBy({0.25f, 0});
    EXPECT_NEAR(s.hand().rotation(), 90.f, 0.01f);  // too short to turn
    moveBy({0.5f, 0});
    EXPECT_NEAR(std::fmod(s.hand().rotation() + 360.f, 360.f), 0.f, 0.5f);  // faces +x
    s.rope().SetEnabled(false);  // only its flag: the test moves the hand
    s.rope().isPullBack = true;
    moveBy({0, -0.5f});  // travelling down while pulled home: faces up, away from travel
    EXPECT_NEAR(std::fmod(s.hand().rotation() + 360.f, 360.f), 90.f, 0.5f);
    s.rope().isPullBack = false;
}
