// The level commands on the shipped levels: every Normal level is won along its hint path,
// describe reports a level's facts, validate passes the shipped levels and names faults of
// broken ones, and a scripted run prints its transcript.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/runtime/Runtime.h"
#include "src/devtools/HintDriver.h"
#include "src/devtools/LevelCommands.h"
#include "src/devtools/LevelSession.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/LevelplayComponents.h"
#include "src/levels/PrepareLevels.h"
#include "tests/scenes/test_shipped_run.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

// One runtime plays the whole range and prints one JSON object per line. The loop sorts lines by
// key: "event" lines are skipped, the one with "summary" carries the total, and what is left is a
// level's result.
TEST(LevelCommands, AutoplayWinsEveryNormalLevel) {
    ShippedRun run;
    std::ostringstream out, err;
    EXPECT_EQ(LevelCommands::Autoplay(*run.rt, "Normal:1-5", out, err), 0)
        << out.str() << err.str();
    std::istringstream lines(out.str());
    std::string line;
    int levels = 0;
    while (std::getline(lines, line)) {
        // parse throws on text that is not JSON, so stray output in the stream fails the test too.
        auto j = nlohmann::json::parse(line);
        // Level events (win, rope resets, scene loads...) come between the level lines.
        if (j.contains("event")) continue;
        if (j.contains("summary")) {
            EXPECT_EQ(j["won"], 5) << line;
        } else {
            // Counted apart from the summary's own total, so a summary of 5 with a level line
            // missing still fails.
            ++levels;
            EXPECT_EQ(j["result"], "win") << line;
        }
    }
    EXPECT_EQ(levels, 5);
}

// Keeps the order of printing. Empty text gives an empty vector, so a caller using back() needs at
// least one line; a blank line between others throws.
std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
    return out;
}

// The naive move keeps just the two ends of the hint path and drops the bends between them. A
// level won this way would need no way round its obstacles. Each level gets a fresh runtime, so
// nothing carries over from the one before.
TEST(LevelCommands, TheNaiveMoveDoesNotWinFromTheThirdLevelOn) {
    for (const char* level : {"Normal_03", "Normal_04", "Normal_05"}) {
        ShippedRun run;
        std::string error;
        ASSERT_TRUE(LevelSession::Open(*run.rt, level, "", error)) << error;
        auto hint = LevelSession::HintPath(run.rt->world());
        HintDriver naive({hint.front(), hint.back()}, 6.f);
        // At most 60 * 15 = 900 frames, fewer once the level settles. A level still undecided at
        // the cap also counts as not won.
        for (int i = 0; i < 60 * 15 && !LevelSession::Settled(run.rt->world()); ++i) {
            // The pointer is moved before the step so that this frame can see it, and by the
            // runtime's own frame time, which keeps the drag independent of the wall clock.
            naive.Frame(run.rt->world(), run.rt->input(), run.rt->options().headlessDelta);
            run.rt->StepHeadless();
        }
        EXPECT_FALSE(LevelSession::Controller(run.rt->world())->IsLevelWon()) << level;
    }
}

// Compares the full order of events, so an added, missing or swapped one fails. Wrap events are
// counted separately because their number depends on how long the run lasts.
TEST(LevelCommands, ScriptedRunPrintsResultPictureAndRopeResetThenTheEnd) {
    ShippedRun run;
    const fs::path script = run.dir() / "n1.json";
    // The stream is a temporary, closed and flushed at the end of the statement, so the script is
    // complete on disk before RunLevel opens it. The finger lifts at the point of the last move,
    // (0.8, 3.0).
    std::ofstream(script) << R"([{"t": 0.1, "type": "down", "x": 0, "y": -8},
        {"t": 0.6, "type": "move", "x": 0.4, "y": -2.5},
        {"t": 1.4, "type": "move", "x": 0.8, "y": 3.0},
        {"t": 2.4, "type": "up", "x": 0.8, "y": 3.0}])";
    LevelRunOptions o;
    o.level = "Normal:1";
    o.inputFile = script.string();
    o.wrapCounts = true;
    std::ostringstream out, err;
    ASSERT_EQ(LevelCommands::RunLevel(*run.rt, o, out, err), 0) << err.str();
    std::vector<std::string> kinds, touches;
    int wraps = 0;
    for (auto& j : Lines(out.str())) {
        ASSERT_TRUE(j.contains("t")) << j.dump();
        if (j["event"] == "wrap")
            ++wraps;
        else
            kinds.push_back(j["event"]);
        // Flattens a touch into text such as "GamePlay/LootBag by hand (loot)", so that both
        // touches can be compared whole. The list of kinds shows just that there were two.
        if (j["event"] == "touch")
            touches.push_back(j["object"].get<std::string>() + " by " + j["by"].get<std::string>() +
                              " (" + j["what"].get<std::string>() + ")");
    }
    EXPECT_GT(wraps, 100);  // one per physics step
    // The hand reaches the loot, and the arm, ending in it, touches it too: each said once.
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"screen_state", "touch", "touch", "win", "picture",
                                        "screen_state", "progress_saved", "ropeReset", "end"}));
    // Unordered, since hand and arm may report in either order; the list of kinds above cannot
    // tell them apart.
    EXPECT_THAT(touches, ::testing::UnorderedElementsAre("GamePlay/LootBag by hand (loot)",
                                                         "GamePlay/LootBag by arm (loot)"));
    EXPECT_EQ(Lines(out.str()).back()["result"], "win");
}

// Every case must return 1 with a message holding the text that points to the cause. One runtime
// serves them all, so a refused run has to leave it fit for the next.
TEST(LevelCommands, BadLevelsAndScriptsAreClearErrors) {
    ShippedRun run;
    const fs::path broken = run.dir() / "broken.json";
    std::ofstream(broken) << R"([{"t": 0.1, "type": "jump", "x": 0, "y": 0}])";
    struct Case {
        const char* level;
        std::string levelFile, input, says;
    };
    // Read from the loaded list, so adding levels does not break the expected message. With 12
    // levels it would read "Normal has levels 1 to 12".
    const std::string shipped =
        std::to_string(PrepareLevels::Instance().GetLevels(GameMode::Normal).size());
    for (const Case& c :
         {Case{"Normal:0", "", "", "whole number from 1"}, Case{"Bonus:1", "", "", "Bonus"},
          Case{"Normal:999", "", "", "Normal has levels 1 to " + shipped},
          Case{"", (run.dir() / "missing.json").string(), "", "missing.json"},
          Case{"Normal:1", "", broken.string(), "type"}}) {
        // Fresh options and streams keep one case's message from satisfying the next.
        LevelRunOptions o;
        o.level = c.level;
        o.levelFile = c.levelFile;
        o.inputFile = c.input;
        std::ostringstream out, err;
        EXPECT_EQ(LevelCommands::RunLevel(*run.rt, o, out, err), 1) << c.says;
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
}

TEST(LevelCommands, DescribeGivesTheLevelsFacts) {
    ShippedRun run;
    std::ostringstream out, err;
    ASSERT_EQ(LevelCommands::Describe(*run.rt, "Normal:4", "", out, err), 0) << err.str();
    auto d = nlohmann::json::parse(out.str());
    EXPECT_EQ(d["scene"], "Normal_04");
    // Parsed JSON numbers are doubles and compare exactly, so the output has to read -9.2. A float
    // widened to double would print about -9.1999998 and fail here.
    EXPECT_EQ(d["shoulder"], nlohmann::json::parse("[0.0, -9.2]"));
    EXPECT_EQ(d["handStart"], nlohmann::json::parse("[0.0, -8.0]"));
    // Stops the test on a wrong count, because goals[1] is read further down.
    ASSERT_EQ(d["goals"].size(), 2u);
    EXPECT_TRUE(d["goals"][0]["canGrab"]);
    EXPECT_EQ(d["obstacles"].size(), 1u);
    EXPECT_GE(d["hint"].size(), 2u);
    // Read back as a float and compared with a small tolerance, so unlike the positions above,
    // this also accepts a widened 10.7f.
    EXPECT_FLOAT_EQ(d["cameraSize"].get<float>(), 10.7f);
    EXPECT_EQ(d["checklist"], 1);
    EXPECT_EQ(d["winPictures"], 1);
    EXPECT_EQ(d["losePictures"], 1);

    // The keys are the tool's contract; the trigger's come from its field declarations, so a
    // renamed field shows here.
    auto keys = [](const nlohmann::json& o) {
        // nlohmann::json keeps object keys sorted, so the expected lists are alphabetical whatever
        // order Describe adds them in. Whole lists are compared: an extra key fails as well as a
        // lost one.
        std::vector<std::string> k;
        for (auto& [key, value] : o.items()) k.push_back(key);
        return k;
    };
    EXPECT_EQ(keys(d),
              (std::vector<std::string>{"cameraSize", "checklist", "goals", "handStart", "hint",
                                        "hintPauses", "level", "losePictures", "obstacles", "scene",
                                        "shoulder", "subGoals", "winPictures"}));
    EXPECT_EQ(keys(d["goals"][1]),
              (std::vector<std::string>{"addOn", "canGrab", "name", "position"}));
    EXPECT_EQ(keys(d["obstacles"][0]),
              (std::vector<std::string>{"addOn", "name", "position", "tag"}));
    EXPECT_EQ(d["goals"][1]["name"], "Gem");
    EXPECT_EQ(d["goals"][1]["addOn"], 0);
    EXPECT_EQ(d["obstacles"][0]["tag"], "Obstacle");
}

TEST(LevelCommands, ValidatePassesTheShippedLevelsAndNamesEveryFault) {
    {
        // Scoped so that this runtime is gone before another starts on different assets.
        ShippedRun run;
        std::ostringstream out, err;
        EXPECT_EQ(LevelCommands::Validate(*run.rt, out, err), 0) << out.str();
    }
    // A copy of the assets with one level broken in four ways.
    test_support::TempDir scratch;
    const fs::path assets = scratch / "assets";
    fs::create_directories(assets / "scenes/levels/normal");
    fs::copy(fs::path(ZORVIK_SOURCE_DIR) / "assets/prefabs", assets / "prefabs",
             fs::copy_options::recursive);
    // Without the recursive option this copies just the files directly inside settings; prefabs
    // need it for their subfolders.
    fs::copy(fs::path(ZORVIK_SOURCE_DIR) / "assets/settings", assets / "settings");
    std::ifstream in(fs::path(ZORVIK_SOURCE_DIR) / "assets/scenes/levels/normal/Normal_03.json");
    auto doc = nlohmann::json::parse(in);
    // The references let the edits land in doc itself. Four edits give five messages, because the
    // loot's addOn of 1 is checked against both isGoals and wins.
    for (auto& o : doc["objects"]) {
        if (o.value("name", "") == "GamePlay")
            for (auto& c : o["children"]) {
                if (c.value("name", "") == "Guard")
                    c["override"] = {{"TriggerBase", {{"addOn", 2}}}};
                // Matched by id, while the report calls the same object LootBag.
                if (c.value("id", "") == "loot") c["override"] = {{"TriggerBase", {{"addOn", 1}}}};
                if (c.value("prefab", "") == "thief/thief")
                    c["override"] = {{"Rope:RopeManager", {{"mask", {"Walls"}}}}};
            }
        // Leaves the hint with 0 points, below the minimum of 2.
        if (o.value("name", "") == "HintLine") o["children"] = nlohmann::json::array();
    }
    std::ofstream(assets / "scenes/levels/normal/Normal_03.json") << doc.dump();
    ShippedRun run(assets);
    std::ostringstream out, err;
    EXPECT_EQ(LevelCommands::Validate(*run.rt, out, err), 1);
    const std::string text = out.str();
    // Faults are searched in out, not err. The first text includes the scene's path; the rest
    // start at the object.
    for (const char* fault :
         {"scenes/levels/normal/Normal_03.json: object 'GamePlay/Guard' field 'addOn': 2 is "
          "outside lose",
          "object 'GamePlay/LootBag' field 'addOn': 1 is outside isGoals",
          "object 'GamePlay/LootBag' field 'addOn': 1 is outside wins",
          "object 'GamePlay/Thief/Rope' field 'mask': unknown layer 'Walls'",
          "object 'HintLine' field 'children': a hint path needs at least 2 points"})
        EXPECT_NE(text.find(fault), std::string::npos) << fault << "\n" << text;
}

TEST(LevelCommands, ValidateCountsTheScenesCarryingAControllerAsLevels) {
    test_support::TempDir scratch;
    const fs::path assets = scratch / "assets";
    fs::create_directories(assets / "scenes");
    // The shipped scenes are left out, so the two written below are the only ones to count.
    for (const char* dir : {"prefabs", "settings", "resources"})
        fs::copy(fs::path(ZORVIK_SOURCE_DIR) / "assets" / dir, assets / dir,
                 fs::copy_options::recursive);
    std::ofstream(assets / "prefabs/controller_only.json")
        << R"({"name": "Rig", "components": [{"type": "LevelController"}]})";
    // The controller only through a prefab: a level (and checked as one).
    std::ofstream(assets / "scenes/FromPrefab.json")
        << R"({"objects": [{"prefab": "controller_only"}]})";
    // Named like the component but carrying none: a plain scene.
    std::ofstream(assets / "scenes/NamedOnly.json")
        << R"({"objects": [{"name": "LevelController"}]})";
    ShippedRun run(assets);
    std::ostringstream out, err;
    LevelCommands::Validate(*run.rt, out, err);
    const std::string text = out.str();
    // Takes the text from the last brace to the end, which works while the summary is printed last
    // and holds no nested object.
    const auto summary = nlohmann::json::parse(text.substr(text.rfind('{')));
    EXPECT_EQ(summary["scenes"], 2) << text;
    EXPECT_EQ(summary["levels"], 1) << text;
    EXPECT_NE(text.find("scenes/FromPrefab.json: object '-' field 'RopeManager'"),
              std::string::npos)
        << text;
    // A plain scene must not be checked for level parts, so its name may not appear in any fault.
    EXPECT_EQ(text.find("NamedOnly"), std::string::npos) << text;
}

TEST(LevelCommands, ValidateFlagsTwoScenesOfOneNameAndANameFieldThatDisagrees) {
    test_support::TempDir scratch;
    const fs::path assets = scratch / "assets";
    fs::copy(fs::path(ZORVIK_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    // A copy of the first level left in the menus folder, and a level renamed inside.
    fs::copy(assets / "scenes/levels/normal/Normal_01.json",
             assets / "scenes/menus/Normal_01.json");
    std::ifstream in(assets / "scenes/levels/normal/Normal_02.json");
    auto doc = nlohmann::json::parse(in);
    // The same file is rewritten next, so the reader is closed before it is truncated; parse has
    // already read it all.
    in.close();
    doc["name"] = "Normal_20";
    std::ofstream(assets / "scenes/levels/normal/Normal_02.json") << doc.dump();
    ShippedRun run(assets);
    std::ostringstream out, err;
    EXPECT_EQ(LevelCommands::Validate(*run.rt, out, err), 1);
    const std::string text = out.str();
    // Entries in the list count from 0 and levels from 1, so entry 0 is level 1. The copied
    // Normal_01 gives two faults, one for the file and one for the list entry that has become
    // ambiguous.
    for (const char* fault :
         {"scenes/menus/Normal_01.json: the scene name 'Normal_01' is also "
          "scenes/levels/normal/Normal_01.json's",
          "resources/LevelSetting/N_LevelSceneSetting.json field 'sceneName' entry 0 (level 1): "
          "scene 'Normal_01': 2 files have this name",
          "scenes/levels/normal/Normal_02.json: field 'name': 'Normal_20' is not the file's "
          "name ('Normal_02'"})
        EXPECT_NE(text.find(fault), std::string::npos) << fault << "\n" << text;
    // Each scene is still checked on its own: every file below scenes/, the copy included.
    std::size_t sceneFiles = 0;
    for (const auto& entry : fs::recursive_directory_iterator(assets / "scenes"))
        if (entry.is_regular_file() && entry.path().extension() == ".json") ++sceneFiles;
    EXPECT_NE(text.find("\"scenes\":" + std::to_string(sceneFiles)), std::string::npos) << text;
}

// Status 2 means the text is no valid range or mode, status 1 that the range is well formed but
// reaches levels that do not exist.
TEST(LevelCommands, BadAutoplayRangesAreClearErrors) {
    ShippedRun run;
    const int normalLevels =
        static_cast<int>(PrepareLevels::Instance().GetLevels(GameMode::Normal).size());
    const std::string past = "Normal:" + std::to_string(normalLevels + 1);
    const std::string has = "Normal has levels 1 to " + std::to_string(normalLevels);
    // The large numbers sit on either side of the 32-bit int limit: 2147483648 does not fit and is
    // a bad range (2), while 2147483647 fits and is merely past the list (1).
    struct Case {
        std::string spec;
        int status;
        std::string mention;
    } cases[] = {
        {"Normal:0-2", 2, "1 <= A <= B"},
        {"Normal:3-1", 2, "1 <= A <= B"},
        {"Normal:x", 2, "1 <= A <= B"},
        {"Normal:1-2x", 2, "1 <= A <= B"},
        {"Normal:2147483648", 2, "1 <= A <= B"},
        {"Bonus", 2, "unknown mode"},
        {"Bonus:1-2", 2, "unknown mode"},
        // Levels that are not there: none, or only some, of the range exist.
        {past + "-" + std::to_string(normalLevels + 4), 1, has},
        {"Normal:2147483647", 1, has},
        {"Normal:" + std::to_string(normalLevels) + "-2147483647", 1, has},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(LevelCommands::Autoplay(*run.rt, c.spec, out, err), c.status) << c.spec;
        EXPECT_NE(err.str().find(c.mention), std::string::npos) << c.spec << ": " << err.str();
        // Also holds for the range that starts at the last existing level: it is refused whole,
        // not played up to where the list ends.
        EXPECT_EQ(out.str().find("\"level\""), std::string::npos)
            << c.spec << ": nothing is played";
    }
}
