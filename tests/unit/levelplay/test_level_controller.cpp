// The level controller as the judge of an attempt: the goal checklist, alternative endings,
// one result per attempt, start positions, and triggers that report without a controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/common/GameEvents.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/hand/HandControl.h"
#include "src/levelplay/hand/J_TestPointer.h"
#include "src/levelplay/triggers/TriggerBase.h"

namespace {

/// A level without physics: a controller, its pictures, the content root and triggers.
class Level {
  public:
    // At 0.02 s a tick, Run(0.1) is five ticks and Run(0.6) is thirty; the waits in the tests
    // below are whole multiples of this step.
    static constexpr float kFrame = 0.02f;

    // Builds the level but leaves Init to the test, so that triggers can be added and fields
    // changed first. `checklist` is the number of sub-goal entries, all open at the start.
    explicit Level(int checklist, int winPictures = 1, int losePictures = 1) {
        // The lambda holds `this`, so a Level must stay where it was built; copying or moving it
        // would leave events going to the old object.
        listening = GameEvents::Listen([this](const nlohmann::json& e) { events.push_back(e); });
        engine::Object& lc = world.CreateObject("LevelController");
        // The content root is a separate object from the controller's, because a result switches
        // this root off and the controller has to outlive that.
        gamePlay = &world.CreateObject("GamePlay");
        for (int i = 0; i < winPictures; ++i) wins.push_back(&Picture("Win" + std::to_string(i)));
        for (int i = 0; i < losePictures; ++i)
            loses.push_back(&Picture("Lose" + std::to_string(i)));
        controller = &lc.AddComponent<LevelController>();
        controller->gamePlay = gamePlay;
        controller->win = wins.front();
        // `wins` is filled only when there are several pictures. With one, the controller has just
        // `win` and the goal checklist decides; with two, each goal is an ending of its own.
        if (winPictures > 1) controller->wins = wins;
        controller->lose = loses;
        controller->isGoals.assign(checklist, false);
    }
    // Disconnects before any member is destroyed. `world` is declared first and so goes last, and
    // an event raised during its teardown would otherwise reach the `events` vector after its end.
    ~Level() { listening.Disconnect(); }

    // Hangs the trigger under the content root, where Init finds it. Call this before Init: until
    // then a trigger has no controller to report to.
    TriggerBase& Add(const std::string& name, triggered result, int addOn) {
        engine::Object& o = world.CreateObject(name, gamePlay);
        auto& t = o.AddComponent<TriggerBase>();
        t.myTrigger = result;
        t.addOn = addOn;
        return t;
    }
    // Adding 0.5 rounds to the nearest tick count, so a quotient such as 29.9999 for 0.6 s still
    // gives 30 ticks rather than 29.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.Tick(kFrame);
    }
    int Count(const std::string& name) const {
        int n = 0;
        // The comparison adds 1 or 0; an event without an "event" field reads as an empty name and
        // adds nothing for the names asked here.
        for (auto& e : events) n += e.value("event", "") == name;
        return n;
    }
    engine::World world;
    engine::Object* gamePlay = nullptr;
    std::vector<engine::Object*> wins, loses;
    LevelController* controller = nullptr;
    std::vector<nlohmann::json> events;
    engine::Connection listening;

  private:
    // Pictures are root objects, so hiding the content root leaves them visible, and they start
    // inactive, so an active one proves that a result was shown.
    engine::Object& Picture(const std::string& name) {
        engine::Object& o = world.CreateObject(name);
        o.SetActive(false);
        return o;
    }
};

}  // namespace

TEST(LevelController, GoalHomeBeforeTheSubGoalsShowsNothingAndComesBackArmed) {
    Level l(3);
    TriggerBase& goal = l.Add("Goal", triggered::Win, 0);
    TriggerBase& sub1 = l.Add("Sub1", triggered::SubGoal, 1);
    TriggerBase& sub2 = l.Add("Sub2", triggered::SubGoal, 2);
    l.controller->Init();
    // Of the three entries this closes number 1; the goal's own report closes number 0, leaving
    // number 2.
    sub1.SentResultTrigger();
    goal.SentResultTrigger();  // entry 2 still open
    l.Run(0.6);
    EXPECT_FALSE(l.wins[0]->activeSelf());
    EXPECT_TRUE(l.gamePlay->activeSelf());
    EXPECT_FALSE(l.controller->IsLevelEnded());
    // The early goal still counts for its own entry, although no win was shown.
    EXPECT_TRUE(l.controller->isGoals[0]);
    EXPECT_FALSE(goal.isTrigger);  // can report again
    goal.SentResultTrigger();      // still open: nothing
    l.Run(0.6);
    EXPECT_FALSE(l.wins[0]->activeSelf());
    // With entry 2 closed the checklist is complete, and the goal's third report is the one that
    // wins.
    sub2.SentResultTrigger();
    goal.SentResultTrigger();
    l.Run(0.1);
    EXPECT_TRUE(l.wins[0]->activeSelf());
    EXPECT_FALSE(l.gamePlay->activeSelf());
    EXPECT_TRUE(l.controller->IsLevelWon());
}

TEST(LevelController, TwoWinPicturesWinAtOnceWithThatGoalsPicture) {
    for (int which : {0, 1}) {
        // Three checklist entries against a single report: at least two stay open, so a win here
        // cannot have come from the checklist.
        Level l(3, /*winPictures=*/2);
        TriggerBase& a = l.Add("GoalA", triggered::Win, 0);
        TriggerBase& b = l.Add("GoalB", triggered::Win, 1);
        l.controller->Init();
        (which == 0 ? a : b).SentResultTrigger();  // checklist mostly open: wins anyway
        l.Run(0.1);
        EXPECT_TRUE(l.wins[which]->activeSelf()) << which;
        EXPECT_FALSE(l.wins[1 - which]->activeSelf()) << which;
        EXPECT_TRUE(l.controller->IsLevelWon());
    }
}

// Whatever the mix of results, the first one decides the attempt, and a later one is noted in the
// transcript but shows no picture.
TEST(LevelController, OneAttemptGivesOneResult) {
    struct Case {
        const char* name;
        triggered first, second;
        const char* shown;
    };
    for (const Case& c : {Case{"two obstacles", triggered::Lose, triggered::Lose, "Lose0"},
                          Case{"timer after a win", triggered::Win, triggered::Lose, "Win0"},
                          Case{"win after a loss", triggered::Lose, triggered::Win, "Lose0"}}) {
        Level l(1);
        TriggerBase& x = l.Add("X", c.first, 0);
        TriggerBase& y = l.Add("Y", c.second, 0);
        l.controller->Init();
        x.SentResultTrigger();
        // Ten ticks let the first result be settled before the second arrives, so the order of the
        // two is certain.
        l.Run(0.2);
        y.SentResultTrigger();
        l.Run(1.0);
        EXPECT_EQ(l.Count("picture"), 1) << c.name;
        EXPECT_EQ(l.Count("ignored"), 1) << c.name;
        EXPECT_EQ(l.controller->IsLevelWon(), c.first == triggered::Win) << c.name;
        // The other picture exists but is inactive, so a failed lookup by name means it was not
        // shown.
        EXPECT_FALSE(l.world.FindByName(c.first == triggered::Win ? "Lose0" : "Win0")) << c.name;
        // The next attempt takes results again.
        l.controller->Init();
        // Init has reopened the attempt and rearmed Y, so the same trigger that was ignored above
        // now gives a second picture; the count runs over both attempts.
        y.SentResultTrigger();
        l.Run(0.1);
        EXPECT_EQ(l.Count("picture"), 2) << c.name;
    }
}

TEST(LevelController, AnAddOnOutsideTheArraysIsSkippedNotACrash) {
    // The console switch is global, so it is set back after the loop. The checks inside are
    // EXPECTs, which do not return early and skip that.
    engine::Log::SetConsole(false);
    // With one entry in each list only index 0 is valid: 5 and 3 lie past the end, -1 before the
    // start.
    for (auto [result, addOn] : {std::pair{triggered::Win, 5}, std::pair{triggered::Lose, 3},
                                 std::pair{triggered::SubGoal, -1}}) {
        Level l(1);
        TriggerBase& t = l.Add("Bad", result, addOn);
        l.controller->Init();
        t.SentResultTrigger();
        l.Run(0.6);
        EXPECT_FALSE(l.wins[0]->activeSelf());
        EXPECT_FALSE(l.loses[0]->activeSelf());
        EXPECT_EQ(l.Count("picture"), 0);
        // A bad index is not clamped to the nearest valid one: entry 0 stays open even for the
        // sub-goal with -1.
        EXPECT_FALSE(l.controller->isGoals[0]);
    }
    engine::Log::SetConsole(true);
}

TEST(TriggerBase, WithoutAControllerItLogsAndStaysArmed) {
    Level l(1);
    TriggerBase& t = l.Add("Loose", triggered::Lose, 0);
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it is removed right after the call and before the
    // ASSERT, which could return while the sink still pointed at it.
    engine::Log::SetSink([&](std::string_view s) { lines.emplace_back(s); });
    t.SentResultTrigger();
    engine::Log::SetSink({});
    EXPECT_FALSE(t.isTrigger);
    // An ASSERT, since calling back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Level controller is null"), std::string::npos);
    l.controller->Init();
    engine::Log::SetSink([&](std::string_view s) { lines.emplace_back(s); });
    t.SentResultTrigger();
    engine::Log::SetSink({});
    // Searches all the lines, because the report's line need not be the last one logged.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& s) {
        return s.find("SentResultTrigger : Lose") != std::string::npos;
    }));
    l.Run(0.1);
    // Once a controller takes the result the trigger stays spent, unlike after the failed report
    // above.
    EXPECT_TRUE(t.isTrigger);
    EXPECT_TRUE(l.loses[0]->activeSelf());
}

TEST(TriggerBase, AReachLastsExactlyPointTwoSecondsAndATouchRestartsIt) {
    Level l(1);
    TriggerBase& g = l.Add("Goal", triggered::Win, 0);
    l.controller->Init();
    g.SetReach(true);
    l.Run(0.18);
    EXPECT_TRUE(g.beReached);
    g.SetReach(true);  // touched again: a fresh 0.2 s
    // Now 0.36 s after the first touch but 0.18 s after the second: still reached only because the
    // second touch restarted the clock. Two more ticks make 0.22 s and end it.
    l.Run(0.18);
    EXPECT_TRUE(g.beReached);
    l.Run(0.04);
    EXPECT_FALSE(g.beReached);
    g.SetReach(true);
    g.SetReach(false);  // off at once, no late reset pending
    EXPECT_FALSE(g.beReached);
}

TEST(LevelController, ASecondInitRestoresStartPositionsAndRotations) {
    Level l(1);
    engine::Object& pointerObj = l.world.CreateObject("Pointer", l.gamePlay);
    // The start must differ from the origin, which stands for "nothing captured yet"; see the last
    // test.
    pointerObj.SetPosition(engine::Vec2{1, -4});
    auto& pointer = pointerObj.AddComponent<J_TestPointer>();
    engine::Object& handObj = l.world.CreateObject("Hand", l.gamePlay);
    handObj.SetPosition(engine::Vec2{1, -4});
    handObj.SetRotation(90.f);
    handObj.AddComponent<HandControl>();
    TriggerBase& goal = l.Add("Goal", triggered::Win, 0);
    goal.gameObject().SetPosition(engine::Vec2{2, 5});
    l.controller->pointer = &pointerObj;
    // The first Init records the start positions and rotations, the second puts them back. The
    // moves in between stand in for an attempt that was played.
    l.controller->Init();
    pointerObj.SetPosition(engine::Vec2{-3, 3});
    pointerObj.SetRotation(30.f);
    handObj.SetPosition(engine::Vec2{-3, 2});
    handObj.SetRotation(200.f);
    goal.gameObject().SetPosition(engine::Vec2{0, 0});
    l.controller->Init();
    EXPECT_EQ(pointerObj.position2D(), engine::Vec2(1, -4));
    // The pointer's target is reset along with its position, not left where the attempt put it.
    EXPECT_EQ(pointer.targetPosition, engine::Vec3(1, -4, 0));
    EXPECT_EQ(pointerObj.rotation(), 0.f);
    EXPECT_EQ(handObj.position2D(), engine::Vec2(1, -4));
    EXPECT_EQ(handObj.rotation(), 90.f);  // the hand's own start rotation
    EXPECT_EQ(goal.gameObject().position2D(), engine::Vec2(2, 5));
}

TEST(LevelController, APointerAtTheOriginIsNeverTakenAsCaptured) {
    Level l(1);
    engine::Object& pointerObj = l.world.CreateObject("Pointer", l.gamePlay);
    // No position is set, so the pointer starts at (0, 0), which Init reads as no capture having
    // been made.
    pointerObj.AddComponent<J_TestPointer>();
    TriggerBase& goal = l.Add("Goal", triggered::Win, 0);
    goal.gameObject().SetPosition(engine::Vec2{2, 5});
    l.controller->pointer = &pointerObj;
    l.controller->Init();
    goal.gameObject().SetPosition(engine::Vec2{0, 0});
    l.controller->Init();  // captures again instead of restoring
    // A restore would have given (2, 5). The goal stays at (0, 0) because the second Init took
    // that as its new start.
    EXPECT_EQ(goal.gameObject().position2D(), engine::Vec2(0, 0));
}
