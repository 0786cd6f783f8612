// Bad mechanic fields in small level files (tests/scenes/data/faults, one bad field each, next
// to one with every mechanic set up soundly): --validate names the fault with its file, object
// and field and nothing else, and a level played with it anyway logs it and the mechanic stays
// still.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "src/devtools/LevelCommands.h"
#include "src/devtools/LevelSession.h"
#include "src/levelplay/hazards/FishMovement.h"
#include "src/levelplay/triggers/TimeTrigger.h"
#include "src/levelplay/triggers/TriggeredTime.h"
#include "tests/scenes/test_shipped_run.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

// Built from the source directory, so the files are found whatever directory the tests run in. The
// same string is the prefix expected in the fault lines.
std::string Fixture(const std::string& name) {
    return (fs::path(ZORVIK_SOURCE_DIR) / "tests/scenes/data/faults" / (name + ".json")).string();
}

/// The fault lines --validate --level-file prints for `file` (the summary left out).
std::vector<std::string> FaultLines(ShippedRun& run, const std::string& file, int& status) {
    std::ostringstream out, err;
    // The exit status goes back through `status`. What is written to `err` is not returned, so the
    // tests compare standard output only.
    status = LevelCommands::Validate(*run.rt, out, err, file);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        if (line.find("\"summary\"") == std::string::npos) lines.push_back(line);
    return lines;
}

// Compares full paths, since a bare name need not be unique, and passes over destroyed objects
// that are still in the list. The callers use the result without a null check, so the path has to
// exist in the level file.
engine::Object* At(engine::World& world, const std::string& path) {
    for (auto& o : world.objects())
        if (!o->IsDestroyed() && o->Path() == path) return o.get();
    return nullptr;
}

}  // namespace

TEST(MechanicFaults, ValidateNamesTheOneBadFieldOfEachLevelFile) {
    ShippedRun run;
    int status = -1;
    // The sound file comes first: with no fault line and status 0 there, a line printed for a
    // later file can be put down to that file's one bad field.
    EXPECT_EQ(FaultLines(run, Fixture("Mechanics"), status), std::vector<std::string>{});
    EXPECT_EQ(status, 0);

    struct Case {
        const char* file;
        const char* fault;  // after "<file>: "
    } cases[] = {
        {"RouteOfOnePoint",
         "object 'GamePlay/Patrol' field 'points': a route needs at least 2 points, it has 1"},
        {"RouteLegOfNoTime",
         "object 'GamePlay/Patrol' field 'durationBetweenPoint': must be more than 0 seconds"},
        {"RouteDrivenByNoTrigger",
         "object 'GamePlay/Patrol' field 'components': MovingObj is in no ColliderTrigerObj's "
         "triggerBehaviors: it never moves"},
        {"MovingLootLegOfNoTime",
         "object 'GamePlay/Cart' field 'durationBetweenPoint': must be more than 0 seconds"},
        {"TimetablesOfTwoLengths",
         "object 'GamePlay/Blinker' field 'timesHold': 1 entry and timesOpen 2 entries: they "
         "must be as long"},
        {"TimetableWaitOfNoTime",
         "object 'GamePlay/Blinker' field 'timesOpen[1]': must be more than 0 seconds"},
        {"CountdownOfNoTime",
         "object 'GamePlay/Countdown' field 'secondOnPlay': must be more than 0 seconds, it is 0"},
        {"WatcherWatchOfNoTime",
         "object 'GamePlay/Watcher' field 'timeWaitContinue': must be more than 0 seconds"},
        {"WatcherNegativeCalm",
         "object 'GamePlay/Watcher' field 'staticTimeTrigger': must be 0 seconds or more"},
        {"FishDelayOfNoTime",
         "object 'GamePlay/Pond' field 'fishJumpDelay': must be more than 0 seconds"},
        {"FishIntervalOfNoTime",
         "object 'GamePlay/Pond' field 'fishJumpRange': must be more than 0 seconds"},
        {"SwitchEmptyEntry",
         "object 'GamePlay/Switch' field 'activeObjList[1]': names no object of the scene"},
        {"SwitchUnknownObject",
         "object 'GamePlay/Switch' component 'SwitchTriggerObj' field 'activeObjList[0]': no "
         "object 'door/ajar'"},
        {"SwitchHidesItself",
         "object 'GamePlay/Switch' field 'unActiveObjObjList[1]': 'Switch' is the switch "
         "itself: the switch would hide itself"},
        {"HintOffScreen",
         "object 'HintLine/P1' field 'position': (0.40, 11.50) is outside the room every "
         "screen shows (x -5.57..5.57, y -10.70..10.70)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = Fixture(c.file);
        // The whole list is compared, so a second fault line fails the case just as a missing or
        // differently worded one does.
        EXPECT_EQ(FaultLines(run, file, status), std::vector<std::string>{file + ": " + c.fault});
        EXPECT_EQ(status, 1);
    }
}

TEST(MechanicFaults, PlayedAnywayTheBadMechanicLogsAndStaysStill) {
    using Still = std::function<bool(engine::World&)>;
    // Makes a check with its own memory: the first call stores the object's position and later
    // calls compare with it exactly, without a tolerance. The first call comes after the first
    // frame, so that is the position held to. Only the pointer to the path is kept, so pass a
    // string literal.
    auto staysAt = [](const char* path) {
        return [path, at = std::optional<engine::Vec2>()](engine::World& w) mutable {
            const engine::Vec2 now = At(w, path)->position2D();
            if (!at) at = now;
            return now == *at;
        };
    };
    struct Case {
        const char* file;
        // Only the start of the message, up to the field name; the full wording is checked by the
        // validation test above.
        const char* logged;
        Still still;
    } cases[] = {
        {"RouteOfOnePoint", "MovingObj on 'GamePlay/Patrol': field 'points'",
         staysAt("GamePlay/Patrol")},
        {"RouteLegOfNoTime", "MovingObj on 'GamePlay/Patrol': field 'durationBetweenPoint'",
         staysAt("GamePlay/Patrol")},
        {"MovingLootLegOfNoTime", "MovingGoalObj on 'GamePlay/Cart': field 'durationBetweenPoint'",
         staysAt("GamePlay/Cart")},
        {"TimetablesOfTwoLengths", "RandomActive on 'GamePlay/Blinker': field 'timesHold'",
         [](engine::World& w) { return At(w, "GamePlay/Blinker/Beam")->activeSelf(); }},
        {"TimetableWaitOfNoTime", "RandomActive on 'GamePlay/Blinker': field 'timesOpen[1]'",
         [](engine::World& w) { return At(w, "GamePlay/Blinker/Beam")->activeSelf(); }},
        {"CountdownOfNoTime", "TimeTrigger on 'GamePlay/Countdown': field 'secondOnPlay'",
         [](engine::World& w) {
             // Not moving means something different for each mechanic: here the countdown has
             // never begun to count.
             return !At(w, "GamePlay/Countdown")->GetComponent<TimeTrigger>()->IsCounting();
         }},
        {"WatcherWatchOfNoTime", "TriggeredTime on 'GamePlay/Watcher': field 'timeWaitContinue'",
         [](engine::World& w) {
             // A watcher with a bad length goes to Stopped, so even a Calm phase would fail, as it
             // would mean that the cycle is running.
             return At(w, "GamePlay/Watcher")->GetComponent<TriggeredTime>()->phase() ==
                    TriggeredTime::Phase::Stopped;
         }},
        {"FishDelayOfNoTime", "FishMovement on 'GamePlay/Pond': field 'fishJumpDelay'",
         [](engine::World& w) {
             return !At(w, "GamePlay/Pond")->GetComponent<FishMovement>()->IsJumping();
         }},
        {"FishIntervalOfNoTime", "FishMovement on 'GamePlay/Pond': field 'fishJumpRange'",
         [](engine::World& w) {
             return !At(w, "GamePlay/Pond")->GetComponent<FishMovement>()->IsJumping();
         }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new game for each case, so nothing from the level played before carries over. The log
        // capture has to be open before the level is, because the fault is logged while it opens.
        ShippedRun run;
        test_support::LogCapture log;
        std::string error;
        ASSERT_TRUE(LevelSession::Open(*run.rt, "", Fixture(c.file), error)) << error;
        // Checked before the first frame, so the fault must be reported on opening and not when
        // the mechanic would first act.
        EXPECT_GE(log.Find(c.logged), 0);
        // Four seconds at 60 frames a second. The check follows each frame, so a mechanic that
        // moves and returns to its place is caught too; the first failure ends the whole test,
        // including the cases still to come.
        for (int frame = 0; frame < 4 * 60; ++frame) {
            run.rt->StepHeadless();
            ASSERT_TRUE(c.still(run.rt->world())) << "moved at frame " << frame;
        }
    }
}
