// The designer's loop on the shipped game: a level file is played in the mode it declares (or
// is given), records no progress and never moves on; it can be validated and described on its
// own; F5 reloads it, keeping the old level when the file breaks; the transcript tells the
// first touches and, with --trace, every physics step.
#include <SDL2/SDL_keycode.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextRenderer.h"
#include "src/devtools/LevelCommands.h"
#include "src/devtools/LevelFileReload.h"
#include "src/devtools/LevelSession.h"
#include "src/devtools/LevelTranscript.h"
#include "src/levelplay/LevelController.h"
#include "src/levels/DataCollectScene.h"
#include "src/levels/GamePlayManager.h"
#include "tests/scenes/test_shipped_run.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Takes levels that ship with the game as JSON, changes them in memory and writes them under new
// names into the run's own directory, so the source assets stay as they are. Those files go
// through LevelCommands, LevelSession or LevelFileReload, and a scripted finger plays the ones
// that have to be won. Results are read back from exit codes, the live world and the printed
// output, where Events picks the event objects and First finds one by name. Each test, and each
// case in the mode table, builds its own ShippedRun, so no level or preference is meant to carry
// over.
json ShippedLevel(const char* scene) {
    std::ifstream in(fs::path(ZORVIK_SOURCE_DIR) / "assets/scenes/levels/normal" /
                     (std::string(scene) + ".json"));
    return json::parse(in);
}

/// Writes `doc` as `name`.json in `dir`, with `name` as its scene name.
std::string WriteLevel(const fs::path& dir, const std::string& name, json doc) {
    // The scene name and the file name are kept equal, as the tests look for the same name in
    // both. `doc` is a copy, so the caller can go on editing its own and write it again.
    doc["name"] = name;
    const fs::path file = dir / (name + ".json");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the path is returned and a level opened next reads all of it.
    std::ofstream(file) << doc.dump();
    return file.string();
}

/// A script that wins Normal 1 (the loot straight above the hand).
std::string WinningScript(const fs::path& dir) {
    const fs::path script = dir / "win.json";
    // Times are in seconds: the finger goes down at 0.1, climbs through two moves and lifts at
    // 2.4. The trace test counts on this length for its number of steps.
    std::ofstream(script) << R"([{"t": 0.1, "type": "down", "x": 0, "y": -8},
        {"t": 0.6, "type": "move", "x": 0.4, "y": -2.5},
        {"t": 1.4, "type": "move", "x": 0.8, "y": 3.0},
        {"t": 2.4, "type": "up", "x": 0.8, "y": 3.0}])";
    return script.string();
}

std::vector<json> Events(const std::string& text) {
    std::vector<json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a line that is not JSON gives a discarded value, which
        // is_object() rejects. Plain text mixed into the output is therefore skipped instead of
        // failing the test.
        json j = json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("event")) out.push_back(j);
    }
    return out;
}

// Returns a pointer into `events`, so the vector must outlive it; passing the result of Events()
// directly would leave it dangling. Null means there was no such event.
const json* First(const std::vector<json>& events, const std::string& name) {
    for (const json& e : events)
        if (e["event"] == name) return &e;
    return nullptr;
}

}  // namespace

TEST(LevelFile, PlaysInTheModeItDeclaresOrIsGivenAndRecordsNoProgress) {
    struct Case {
        const char* what;
        const char* name;
        const char* mode;
        const char* playedIn;
    };
    // All cases play the contents of Normal_01, so one script wins each of them and only the file
    // name and the given mode can change the outcome. The second and third share the name my_room:
    // with no mode it plays as Normal, with "Hard" as Hard.
    const Case cases[] = {
        {"a Large Map room not listed yet", "LargeMap_Try", "", "LargeMap"},
        {"a name of no mode", "my_room", "", "Normal"},
        {"a mode given", "my_room", "Hard", "Hard"},
        {"a listed level's copy keeps its list's mode", "Normal_01", "", "Normal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShippedRun run;
        engine::Connection transcript = ConnectLevelTranscript(run.rt->world());
        LevelRunOptions o;
        o.levelFile = WriteLevel(run.dir(), c.name, ShippedLevel("Normal_01"));
        o.mode = c.mode;
        o.inputFile = WinningScript(run.dir());
        std::ostringstream out, err;
        ASSERT_EQ(LevelCommands::RunLevel(*run.rt, o, out, err), 0) << err.str();
        const auto events = Events(out.str());
        // The win is required first, because the missing progress_saved below would prove nothing
        // about a level that was never won.
        ASSERT_NE(First(events, "win"), nullptr) << out.str();
        const json* loaded = First(events, "scene_loaded");
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ((*loaded)["mode"], c.playedIn);
        EXPECT_EQ((*loaded)["levelFile"], true);
        EXPECT_EQ(First(events, "progress_saved"), nullptr) << out.str();
        EXPECT_NE(First(events, "progress_skipped"), nullptr) << out.str();
        EXPECT_EQ(std::string(GameModeName(DataCollectScene::Instance->gameMode)), c.playedIn);
        // The -1 is the fallback passed in, so getting it back shows that no progress number was
        // stored by the win.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Level_Progress", -1), -1);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("Level_Last_Playing"));
    }
}

TEST(LevelFile, AWinDoesNotMoveOnToACatalogueLevelAndTheCatalogueIsPlayedAsBefore) {
    ShippedRun run;
    std::string error;
    const std::string file = WriteLevel(run.dir(), "my_room", ShippedLevel("Normal_01"));
    ASSERT_TRUE(LevelSession::Open(*run.rt, "", file, error)) << error;
    DataCollectScene* flow = DataCollectScene::Instance;
    ASSERT_NE(flow, nullptr);
    // The move to the next level is started directly, without playing to a win, so only the flow's
    // own decision is tested.
    flow->StartRoutine(flow->GoNextLevel());
    // The routine runs over frames, so it gets 90 of them; a check straight after starting it
    // would pass even with a scene change still to come.
    for (int i = 0; i < 90; ++i) run.rt->StepHeadless();
    EXPECT_EQ(run.rt->world().scenes().activeScene(), "my_room");
    // Opening a catalogue level afterwards plays it as a catalogue level again.
    ASSERT_TRUE(LevelSession::Open(*run.rt, "Normal_01", "", error)) << error;
    // `flow` was fetched before the second Open and is read again here, so the test relies on that
    // object outliving the change of scene.
    EXPECT_FALSE(flow->isLevelFile);
}

TEST(LevelFile, ValidateAndDescribeTakeTheFile) {
    ShippedRun run;
    // Both files come from Normal_03 and differ only in their names and in the emptied hint path,
    // so the fault reported for the bad one can only come from that edit.
    json broken = ShippedLevel("Normal_03");
    for (auto& o : broken["objects"])
        if (o.value("name", "") == "HintLine") o["children"] = json::array();
    const std::string bad = WriteLevel(run.dir(), "Broken_Room", broken);
    const std::string good = WriteLevel(run.dir(), "LargeMap_Room", ShippedLevel("Normal_03"));
    const fs::path notALevel = run.dir() / "plain.json";
    std::ofstream(notALevel) << R"({"objects": [{"name": "Lamp"}]})";

    std::ostringstream out, err;
    EXPECT_EQ(LevelCommands::Validate(*run.rt, out, err, good), 0) << out.str();
    // Emptied before each call, or the searches could match text left by an earlier one, and the
    // parse of the description further down would meet more than one document.
    out.str("");
    EXPECT_EQ(LevelCommands::Validate(*run.rt, out, err, bad), 1);
    // The fault names the file, the object and the field in that order, so a designer can go
    // straight to the spot.
    EXPECT_NE(out.str().find(bad + ": object 'HintLine' field 'children': a hint path needs"),
              std::string::npos)
        << out.str();
    out.str("");
    EXPECT_EQ(LevelCommands::Validate(*run.rt, out, err, notALevel.string()), 1);
    EXPECT_NE(out.str().find("not a level"), std::string::npos) << out.str();
    out.str("");
    // A missing file gives the same exit code as a faulty one.
    EXPECT_EQ(LevelCommands::Validate(*run.rt, out, err, (run.dir() / "none.json").string()), 1);

    out.str("");
    ASSERT_EQ(LevelCommands::Describe(*run.rt, "", good, out, err), 0) << err.str();
    const json d = json::parse(out.str());
    EXPECT_EQ(d["scene"], "LargeMap_Room");
    EXPECT_EQ(d["file"], good);
    EXPECT_EQ(d["mode"], "LargeMap");
    EXPECT_FALSE(d.contains("level"));
    EXPECT_GE(d["hint"].size(), 2u);

    // Playing a file with faults lists them first.
    LevelRunOptions o;
    o.levelFile = bad;
    out.str("");
    std::ostringstream faults;
    // Faults do not stop the level from being played: the exit code is still 0 and the list goes
    // to the error stream.
    EXPECT_EQ(LevelCommands::RunLevel(*run.rt, o, out, faults), 0);
    EXPECT_NE(faults.str().find("has faults"), std::string::npos) << faults.str();
    EXPECT_NE(faults.str().find("a hint path needs"), std::string::npos) << faults.str();
}

TEST(LevelFile, F5ReloadsTheFileAndABrokenOneKeepsTheOldLevelWithItsErrorShown) {
    ShippedRun run;
    engine::World& world = run.rt->world();
    json doc = ShippedLevel("Normal_01");
    const std::string file = WriteLevel(run.dir(), "my_room", doc);
    std::string error;
    ASSERT_TRUE(LevelSession::Open(*run.rt, "", file, error)) << error;
    LevelFileReload reload(*run.rt, file, std::nullopt);

    // The designer moves the loot and presses F5.
    for (auto& o : doc["objects"])
        if (o.value("name", "") == "GamePlay")
            for (auto& c : o["children"])
                if (c.value("id", "") == "loot") c["position"] = json::array({2.5, 4});
    WriteLevel(run.dir(), "my_room", doc);
    // Reload() is not called here: the key travels through the runtime's input, which shows that
    // the `reload` object answers F5 while frames are stepped.
    run.rt->input().InjectKey(SDLK_F5);
    run.rt->StepHeadless();
    run.rt->StepHeadless();
    // Looked up only after the reload, since the objects of the scene before it are replaced.
    engine::Object* loot = world.FindById("loot");
    ASSERT_NE(loot, nullptr);
    EXPECT_FLOAT_EQ(loot->position2D().x, 2.5f);
    EXPECT_TRUE(LevelSession::Controller(world)->IsInitialised());

    // Now a typo: the level being played stays, the error shows over it and in the log.
    std::ofstream(file) << R"({"name": "my_room", "objects": [{"prefab": "room/wal"}]})";
    test_support::LogCapture log;
    EXPECT_FALSE(reload.Reload());
    run.rt->StepHeadless();
    // Comparing pointers shows that the very same object is still in play, not an equal one from a
    // fresh load of the old level.
    EXPECT_EQ(world.FindById("loot"), loot);
    EXPECT_FALSE(loot->IsDestroyed());
    EXPECT_NE(reload.shownError().find("room/wal"), std::string::npos) << reload.shownError();
    engine::Object* panel = world.FindByName(LevelFileReload::PANEL_NAME);
    ASSERT_NE(panel, nullptr);
    auto* text = panel->GetComponentInChildren<engine::TextRenderer>();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text.find("room/wal"), std::string::npos) << text->text;
    EXPECT_GE(log.Find("room/wal"), 0);

    // Mended, F5 again: the panel goes with the old scene.
    WriteLevel(run.dir(), "my_room", doc);
    EXPECT_TRUE(reload.Reload());
    run.rt->StepHeadless();
    EXPECT_EQ(world.FindByName(LevelFileReload::PANEL_NAME), nullptr);
    EXPECT_TRUE(reload.shownError().empty());
}

TEST(LevelFile, TraceTellsEveryPhysicsStep) {
    ShippedRun run;
    LevelRunOptions o;
    o.level = "Normal:1";
    o.inputFile = WinningScript(run.dir());
    o.trace = true;
    std::ostringstream out, err;
    ASSERT_EQ(LevelCommands::RunLevel(*run.rt, o, out, err), 0) << err.str();
    int steps = 0;
    bool pulled = false;
    for (const json& e : Events(out.str())) {
        if (e["event"] != "step") continue;
        ++steps;
        ASSERT_EQ(e["hand"].size(), 2u) << e.dump();
        ASSERT_EQ(e["pointer"].size(), 2u);
        ASSERT_EQ(e["target"].size(), 2u);
        ASSERT_GE(e["arm"].size(), 2u);
        // The sizes are asserted, not just expected, because the lines below index the first goal
        // and must not run on an empty array.
        ASSERT_EQ(e["goals"].size(), 1u);
        EXPECT_EQ(e["goals"][0]["object"], "GamePlay/LootBag");
        // One pulled step is enough, as the loot is not yet held in the early ones.
        pulled = pulled || e["goals"][0]["pulled"].get<bool>();
    }
    // The script alone lasts 2.4 seconds, and 2.4 × 50 is 120 steps, which leaves some room above
    // the limit.
    EXPECT_GT(steps, 100);  // 50 a second for the run
    EXPECT_TRUE(pulled);
}

TEST(LevelFile, AnUnknownModeIsAUsageError) {
    ShippedRun run;
    LevelRunOptions o;
    o.levelFile = WriteLevel(run.dir(), "my_room", ShippedLevel("Normal_01"));
    o.mode = "Bonus";
    std::ostringstream out, err;
    // A wrong option gives 2, apart from the 1 that Validate gives for a bad level. The file
    // itself is a good one, so only the mode can be the cause.
    EXPECT_EQ(LevelCommands::RunLevel(*run.rt, o, out, err), 2);
    EXPECT_NE(err.str().find("--mode 'Bonus'"), std::string::npos) << err.str();
}
