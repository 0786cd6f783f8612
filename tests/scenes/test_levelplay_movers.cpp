// Movers, blinkers and fish on a small level file with the real engine, tweens and physics:
// routes, the there-and-back jump home, the slow-time factor, the moving goal caught by the
// hand, the blinking timetable, the fish's jumps, everything stopping with the level, and bad
// routes and timetables staying still.
#include <functional>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "src/levelplay/hazards/FishMovement.h"
#include "src/levelplay/hazards/MovingGoalObj.h"
#include "src/levelplay/hazards/MovingObj.h"
#include "src/levelplay/hazards/RandomActive.h"
#include "tests/scenes/test_levelplay_fixture.h"
#include "tests/support/LogCapture.h"

using engine::Vec2;

namespace {

constexpr float kNear = 0.05f;

/// Runs the scene until `t` seconds after `start`.
void RunUntil(LevelplayScene& s, double start, double t) {
    while (s.Now() - start < t - 1e-6) s.Frame();
}

}  // namespace

TEST(Movers, ALoopingTourOfThreePointsVisitsThemLastToFirstWithAPauseAtEach) {
    LevelplayScene s("lp_movers");
    engine::Object& tour = s.Obj("Tour");
    const double t0 = s.Now();
    // Legs of 1 s, pauses of 0.5 s: at P2 from 1 to 1.5, P1 from 2.5 to 3, P0 from 4 to 4.5.
    struct Sample {
        double t;
        Vec2 at;
    };
    const Sample samples[] = {{0.5, {-6, 6}}, {1.1, {-4, 4}}, {1.45, {-4, 4}}, {2.0, {-4, 6}},
                              {2.6, {-4, 8}}, {3.5, {-6, 8}}, {4.2, {-8, 8}},  {5.0, {-6, 6}},
                              {5.6, {-4, 4}}, {7.1, {-4, 8}}, {8.6, {-8, 8}}};
    for (const Sample& p : samples) {
        RunUntil(s, t0, p.t);
        EXPECT_NEAR(tour.position2D().x, p.at.x, kNear) << "at " << p.t;
        EXPECT_NEAR(tour.position2D().y, p.at.y, kNear) << "at " << p.t;
    }
}

TEST(Movers, AThereAndBackRouteThatDoesNotLoopEndsOnItsFirstPoint) {
    LevelplayScene s("lp_movers");
    engine::Object& back = s.Obj("Back");
    const double t0 = s.Now();
    RunUntil(s, t0, 1.0);
    EXPECT_NEAR(back.position2D().x, 6.f, kNear);  // half way to P1
    RunUntil(s, t0, 2.2);
    EXPECT_NEAR(back.position2D().x, 8.f, kNear);  // pausing on P1
    RunUntil(s, t0, 2.6);
    EXPECT_NEAR(back.position2D().x, 4.f, kNear);  // home, and stays there
    RunUntil(s, t0, 6.0);
    EXPECT_NEAR(back.position2D().x, 4.f, kNear);
    EXPECT_FALSE(back.GetComponent<MovingObj>()->IsMoving());
}

TEST(Movers, HalfTimeScaleHalvesTheSpeedAtOncePausesIncludedAndTheNextInitRestoresIt) {
    LevelplayScene s("lp_movers");
    engine::Object& tour = s.Obj("Tour");
    auto* mover = tour.GetComponent<MovingObj>();
    const double t0 = s.Now();
    RunUntil(s, t0, 0.5);  // half way along the first leg
    mover->SetTimeScale(0.5f);
    RunUntil(s, t0, 1.5);  // one second at half speed: the leg's other half
    EXPECT_NEAR(tour.position2D().y, 4.f, kNear);
    EXPECT_NEAR(tour.position2D().x, -4.f, kNear);
    RunUntil(s, t0, 2.45);  // the 0.5 s pause lasts 1 s: still on P2
    EXPECT_NEAR(tour.position2D().y, 4.f, kNear);
    RunUntil(s, t0, 3.5);  // then half way up to P1, at half speed
    EXPECT_NEAR(tour.position2D().y, 6.f, kNear);

    s.controller->Init();
    const double t1 = s.Now();
    RunUntil(s, t1, 0.5);
    EXPECT_NEAR(tour.position2D().x, -6.f, kNear);  // full speed again, from P0
    EXPECT_NEAR(tour.position2D().y, 6.f, kNear);
}

TEST(Movers, AMovingGoalFreezesTheFrameTheHandTouchesItUntilTheLevelRestarts) {
    LevelplayScene s("lp_movers");
    engine::Object& loot = s.Obj("MovingLoot");
    auto* mover = loot.GetComponent<MovingGoalObj>();
    auto* handCollider = s.hand().GetComponent<engine::Collider2D>();
    auto* lootCollider = loot.GetComponent<engine::Collider2D>();
    bool touched = false;
    for (int i = 0; i < 240 && !touched; ++i) {
        s.Frame();
        touched = s.physics->IsTouching(*lootCollider, *handCollider);
    }
    ASSERT_TRUE(touched) << "the loot never reached the hand";
    const Vec2 caught = loot.position2D();
    EXPECT_FALSE(mover->IsMoving());
    s.Run(2.0);
    EXPECT_EQ(loot.position2D(), caught);

    s.controller->Init();
    EXPECT_TRUE(mover->IsMoving());
    EXPECT_NEAR(loot.position2D().x, -3.f, kNear);
}

TEST(Movers, ABlinkingObjectFollowsItsTimetable) {
    LevelplayScene s("lp_movers");
    engine::Object& beam = s.Obj("Beam");
    const double t0 = s.Now();
    // timesOpen [1, 2], timesHold [0.5, 0.5]: untouched until the first wait ends.
    EXPECT_TRUE(beam.activeSelf());
    struct Step {
        double t;
        bool shown;
    };
    const Step steps[] = {{0.95, true},  {1.05, true}, {1.45, true}, {1.55, false},
                          {3.45, false}, {3.55, true}, {3.95, true}, {4.05, false},
                          {4.95, false}, {5.05, true}, {5.45, true}, {5.55, false}};
    bool firstHidden = false;
    for (const Step& st : steps) {
        RunUntil(s, t0, st.t);
        if (st.t > 1.5) firstHidden = true;
        EXPECT_EQ(beam.activeSelf(), st.shown) << "at " << st.t;
    }
    EXPECT_TRUE(firstHidden);
}

TEST(Movers, AFishJumpsAfterItsDelayAndThenAtItsIntervalWithItsColliderOnOnlyInTheAir) {
    LevelplayScene s("lp_movers");
    engine::Object& fish = s.Obj("Fish");
    auto* col = fish.GetComponent<engine::Collider2D>();
    const double t0 = s.Now();
    // Delay 1, jumps of 1 s, 2 s between: in the air 1-2, 4-5, 7-8.
    struct Step {
        double t;
        bool inAir;
    };
    const Step steps[] = {{0.9, false}, {1.5, true},  {2.1, false}, {3.9, false},
                          {4.5, true},  {5.1, false}, {7.5, true}};
    for (const Step& st : steps) {
        RunUntil(s, t0, st.t);
        EXPECT_EQ(col->enabled(), st.inAir) << "at " << st.t;
        EXPECT_EQ(fish.localPosition().y > 0.1f, st.inAir) << "at " << st.t;
    }
}

TEST(Movers, WhenTheLevelEndsRoutesPauseFishStopAndBlinkingObjectsStayShown) {
    LevelplayScene s("lp_movers");
    const double t0 = s.Now();
    RunUntil(s, t0, 1.6);  // the fish in the air, the beam just hidden
    ASSERT_FALSE(s.Obj("Beam").activeSelf());
    s.controller->SentResultTrigger(triggered::Lose, 0);
    const Vec2 tour = s.Obj("Tour").position2D();
    const Vec2 fish = s.Obj("Fish").position2D();
    s.Run(3.0);
    EXPECT_EQ(s.Obj("Tour").position2D(), tour);
    EXPECT_EQ(s.Obj("Fish").position2D(), fish);
    EXPECT_TRUE(s.Obj("Beam").activeSelf());
    EXPECT_FALSE(s.Obj("Tour").GetComponent<MovingObj>()->IsMoving());
    EXPECT_FALSE(s.Obj("Pond").GetComponent<FishMovement>()->IsJumping());
}

TEST(Movers, AnObstacleThatReportsFreezesItsOwnMoverAtOnce) {
    LevelplayScene s("lp_movers");
    s.Run(0.5);
    engine::Object& tour = s.Obj("Tour");
    tour.GetComponent<TriggerBase>()->SentResultTrigger();
    const Vec2 at = tour.position2D();
    s.Frame();
    EXPECT_EQ(tour.position2D(), at);
}

TEST(Movers, RoutesAndTimetablesThatCannotRunAreLoggedAndStayStill) {
    struct Case {
        const char* what;
        std::function<void(LevelplayScene&)> spoil;
        const char* object;
        const char* logged;
    };
    const Case cases[] = {
        {"a route of one point",
         [](LevelplayScene& s) { s.Obj("Tour").GetComponent<MovingObj>()->points.resize(1); },
         "Tour", "at least 2 points"},
        {"a leg of no time",
         [](LevelplayScene& s) {
             s.Obj("Tour").GetComponent<MovingObj>()->durationBetweenPoint = 0;
         },
         "Tour", "durationBetweenPoint"},
        {"a negative pause",
         [](LevelplayScene& s) { s.Obj("Tour").GetComponent<MovingObj>()->intervalTime = -1; },
         "Tour", "intervalTime"},
        {"timetables of different lengths",
         [](LevelplayScene& s) {
             s.Obj("Blinker").GetComponent<RandomActive>()->timesHold = {0.5f};
         },
         "Beam", "as long"},
        {"a zero wait",
         [](LevelplayScene& s) {
             s.Obj("Blinker").GetComponent<RandomActive>()->timesOpen = {1.f, 0.f};
         },
         "Beam", "timesOpen"},
        {"an empty timetable",
         [](LevelplayScene& s) {
             auto* r = s.Obj("Blinker").GetComponent<RandomActive>();
             r->timesOpen.clear();
             r->timesHold.clear();
         },
         "Beam", "timesOpen': empty"},
        {"a jump of no time",
         [](LevelplayScene& s) { s.Obj("Pond").GetComponent<FishMovement>()->animationTime = 0; },
         "Fish", "animationTime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelplayScene s("lp_movers");
        c.spoil(s);
        test_support::LogCapture log;
        s.controller->Init();
        EXPECT_GE(log.Find(c.logged), 0);
        const Vec2 at = s.Obj(c.object).position2D();
        const bool shown = s.Obj(c.object).activeSelf();
        s.Run(4.0);
        EXPECT_EQ(s.Obj(c.object).position2D(), at);
        EXPECT_EQ(s.Obj(c.object).activeSelf(), shown);
        EXPECT_TRUE(shown);
    }
}

TEST(Movers, ARouteWhoseFarPointLiesPastEveryFloatLeavesThePhysicsAndComesBackHome) {
    // Every number in the file is within its range; the nesting is not. The mover heads for a
    // point no float holds: its shape leaves the physics (which asserts on such places) and
    // comes back with the jump home.
    test_support::LogCapture log;
    LevelplayScene s("lp_far_route");
    engine::Object& back = s.Obj("Back");
    ASSERT_NE(engine::Physics2D::OverlapPoint(s.world, {4.f, 8.f}), nullptr);
    const double t0 = s.Now();
    RunUntil(s, t0, 1.0);
    EXPECT_TRUE(log.Contains("CircleCollider2D on 'GamePlay/Back' at")) << "logged";
    EXPECT_EQ(engine::Physics2D::OverlapPoint(s.world, {4.f, 8.f}), nullptr);
    RunUntil(s, t0, 3.0);  // the leg and its pause are over: home again
    EXPECT_EQ(back.position2D(), (Vec2{4.f, 8.f}));
    EXPECT_NE(engine::Physics2D::OverlapPoint(s.world, {4.f, 8.f}), nullptr);
}
