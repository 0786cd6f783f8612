/*
 * Checks the built program from outside: the tests start it as a separate process and judge it by
 * its exit status and printed text. Where saved state matters, a test makes its own temporary
 * folder, hands it to a run that plays or to the store directly, and reads the result back through
 * a run with --prefs-dump. The folder carries the state from one run to the next, so the order of
 * the calls matters. Output is parsed as JSON with exceptions on, so text that is not JSON ends
 * the test with an error rather than a failed comparison.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/prefs/PreferenceStore.h"
#include "tests/e2e/CliRun.h"

namespace {

using e2e::RunZorvik;

TEST(CliTest, HelpAndVersion) {
    auto help = RunZorvik("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    auto version = RunZorvik("--version");
    EXPECT_EQ(version.status, 0);
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test: "zorvik 1" gives 0, while a match further on gives npos.
    EXPECT_EQ(version.out.rfind("zorvik ", 0), 0u);
    EXPECT_EQ(RunZorvik("--no-such-thing").status, 2);
}

TEST(CliTest, ShowcaseRunSavesWhatPrefsDumpShows) {
    e2e::TempDir dir;
    auto run = RunZorvik("--headless --data-dir " + dir.str() + " --scene Showcase --frames 300");
    ASSERT_EQ(run.status, 0);
    auto dump = RunZorvik("--data-dir " + dir.str() + " --prefs-dump");
    ASSERT_EQ(dump.status, 0);
    auto entries = nlohmann::json::parse(dump.out)["entries"];
    // Stays -1 when the dump has no such entry, so a run that saved nothing fails the comparison
    // below.
    int seconds = -1;
    for (auto& e : entries)
        if (e["key"] == "showcase_seconds") seconds = e["value"].get<int>();
    // 300 frames at 60 a second: the ticker wrote its fourth or fifth second.
    EXPECT_GE(seconds, 4);
}

// Gives the first entry with this key, or -1 when there is none, which no expected progress value
// equals. Text that is not JSON throws.
int SavedInt(const std::string& dumpText, const std::string& key) {
    const auto doc = nlohmann::json::parse(dumpText);
    for (auto& e : doc["entries"])
        if (e["key"] == key) return e["value"].get<int>();
    return -1;
}

TEST(CliTest, AutoplayWinsTheFirstFiveLevelsAndSavesProgress) {
    e2e::TempDir dir;
    auto run = RunZorvik("--headless --data-dir " + dir.str() + " --autoplay Normal:1-5");
    ASSERT_EQ(run.status, 0) << run.out;
    // Takes the last line. The search starts at size - 2 to step over the closing newline: for
    // "a\nb\n" (size 4) it starts at 2, finds the newline at 1 and cuts from 2, giving "b\n". With
    // a single line rfind gives npos, and npos + 1 wraps to 0, so the whole output is parsed.
    auto last = nlohmann::json::parse(run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1));
    EXPECT_EQ(last["won"], 5);
    auto dump = RunZorvik("--data-dir " + dir.str() + " --prefs-dump");
    EXPECT_EQ(SavedInt(dump.out, "Level_Progress"), 5);
}

TEST(CliTest, ALevelRunFirstTellsTheSceneItOpened) {
    e2e::TempDir dir;
    // A copy of a level without its name field is a scene of its own, named after its file.
    std::ifstream in(ZORVIK_SOURCE_DIR "/assets/scenes/levels/normal/Normal_02.json");
    auto doc = nlohmann::json::parse(in);
    doc.erase("name");
    // The stream is a temporary, closed and flushed at the semicolon, so the file is complete
    // before a run reads it.
    std::ofstream(dir / "my_room.json") << doc.dump();
    struct Case {
        std::string args;
        nlohmann::json first;
    } cases[] = {
        {"--level Normal:2",
         {{"event", "scene_loaded"}, {"scene", "Normal_02"}, {"mode", "Normal"}, {"level", 2}}},
        // A file is played as a file, even a catalogue level's: at no place in the catalogue.
        {"--level-file " ZORVIK_SOURCE_DIR "/assets/scenes/levels/normal/Normal_02.json",
         {{"event", "scene_loaded"},
          {"scene", "Normal_02"},
          {"mode", "Normal"},
          {"levelFile", true}}},
        {"--level-file " + (dir / "my_room.json").string(),
         {{"event", "scene_loaded"},
          {"scene", "my_room"},
          {"mode", "Normal"},
          {"levelFile", true}}},
    };
    for (const Case& k : cases) {
        auto run = RunZorvik("--headless " + k.args);
        ASSERT_EQ(run.status, 0) << k.args;
        auto first = nlohmann::json::parse(run.out.substr(0, run.out.find('\n')));
        // The time is dropped because the rest is compared as a whole: an extra field, such as a
        // level number on a file's run, fails as surely as a missing one.
        first.erase("t");
        EXPECT_EQ(first, k.first) << k.args << "\n" << run.out;
    }
}

TEST(CliTest, APlainStartOpensTheLevelListWhereThePlayerLeftOff) {
    e2e::TempDir dir;
    // Starts the program anew on the same folder, so what it returns comes from the save. The
    // first two lines are read in order: the scene, then the list. A missing count shows as -1 in
    // the text.
    auto list = [&] {
        auto run = RunZorvik("--headless --data-dir " + dir.str());
        EXPECT_EQ(run.status, 0);
        std::istringstream lines(run.out);
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(nlohmann::json::parse(line).value("scene", "?"), "Main");
        std::getline(lines, line);
        const auto shown = nlohmann::json::parse(line);
        EXPECT_EQ(shown.value("event", "?"), "level_list");
        return std::to_string(shown.value("passed", -1)) + " passed, " +
               std::to_string(shown.value("playing", -1)) + " playing";
    };
    EXPECT_EQ(list(), "0 passed, 1 playing");  // a fresh save
    ASSERT_EQ(RunZorvik("--headless --data-dir " + dir.str() + " --autoplay Normal:1-3").status, 0);
    EXPECT_EQ(list(), "3 passed, 4 playing");
}

TEST(CliTest, ValidateAcceptsTheShippedAssets) {
    auto run = RunZorvik("--validate");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("\"faults\":0"), std::string::npos) << run.out;
}

TEST(CliTest, PrefsDumpShowsTheCurrenciesBesideTheRawEntriesAndChangesNothing) {
    e2e::TempDir dir;
    const auto file = dir.path() / "preferences.sqlite";
    {
        // The handle lives only in this block, so it is gone before the program opens the same
        // file.
        auto store = engine::PreferenceStore::Open(file);
        store->SetString("Coin", "1500");
        // Not a number on purpose. It is the only bad value stored, and the dump is expected to
        // report it under the currency Eraser, with amount 0 and state "unreadable".
        store->SetString("Hint", "abc");
    }
    auto dump = RunZorvik("--data-dir " + dir.str() + " --prefs-dump");
    ASSERT_EQ(dump.status, 0);
    const auto doc = nlohmann::json::parse(dump.out);
    ASSERT_EQ(doc["entries"].size(), 2u);
    EXPECT_EQ(doc["entries"][0]["key"], "Coin");
    const auto& currencies = doc["currencies"];
    ASSERT_EQ(currencies.size(), 4u);
    EXPECT_EQ(currencies[0]["amount"], 1500);
    EXPECT_EQ(currencies[1]["currency"], "Eraser");
    EXPECT_EQ(currencies[1]["amount"], 0);
    EXPECT_EQ(currencies[1]["state"], "unreadable");
    EXPECT_EQ(currencies[3]["state"], "default");
    // Compares the whole document with the first dump, so a look that repaired the bad value or
    // wrote the defaults as rows would show here.
    EXPECT_EQ(nlohmann::json::parse(RunZorvik("--data-dir " + dir.str() + " --prefs-dump").out),
              doc);
}

TEST(CliTest, GrantIsAUsageErrorOutsideAnInternalBuildOrWithBadText) {
    e2e::TempDir dir;
    const std::string run = "--headless --data-dir " + dir.str() + " --frames 1 --grant ";
    // The text is well formed here, so the status 2 comes from the build and not from the parsing.
    EXPECT_EQ(RunZorvik(run + "Coin=1000,Eraser=3").status, 2) << "the shipped build is Production";
    EXPECT_EQ(RunZorvik(run + "Coin=lots").status, 2);
    const auto dump =
        nlohmann::json::parse(RunZorvik("--data-dir " + dir.str() + " --prefs-dump").out);
    ASSERT_EQ(dump["currencies"].size(), 4u);
    // Both refused runs used this folder, so a grant applied before the refusal would leave a
    // currency in another state.
    for (auto& c : dump["currencies"]) EXPECT_EQ(c["state"], "default") << c.dump();
}

TEST(CliTest, PrefsDumpWithoutAStoreFails) {
    e2e::TempDir dir;
    // The subfolder was never created. Status 1 sets this failure apart from a usage error, which
    // gives 2.
    EXPECT_EQ(RunZorvik("--data-dir " + dir.str() + "/none --prefs-dump").status, 1);
}

}  // namespace
