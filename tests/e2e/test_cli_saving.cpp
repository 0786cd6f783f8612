// Saving as a player's data folder sees it: a look at the save changes nothing, a run that
// cannot save says so, and two copies of the game on one folder never lose progress.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "engine/prefs/PreferenceStore.h"
#include "tests/e2e/CliRun.h"
#include "tests/unit/engine/prefs/PrefsTestSupport.h"

namespace {

using e2e::RunZorvik;
namespace fs = std::filesystem;

fs::path StoreIn(const e2e::TempDir& dir) {
    return dir / engine::PreferenceStore::kDefaultFileName;
}

// The store's files and their bytes (the log file beside them is left out).
std::map<std::string, std::string> StoreFiles(const e2e::TempDir& dir) {
    auto all = prefs_test::FolderContents(dir.path());
    // Keeps the names that begin with "preferences", so files SQLite may put beside the store,
    // such as preferences.sqlite-wal, are compared too, while zorvik.log goes.
    std::erase_if(all, [](const auto& e) { return e.first.find("preferences") != 0; });
    return all;
}

int SavedInt(const std::string& dumpText, const std::string& key) {
    const auto doc = nlohmann::json::parse(dumpText);
    for (auto& e : doc["entries"])
        if (e["key"] == key) return e["value"].get<int>();
    return -1;
}

TEST(CliSavingTest, PrefsDumpReportsAProblemAndLeavesTheStoreAsItWas) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* said;
    };
    // Three files that cannot be read as this game's save: one that is no database, a valid
    // database with a foreign table, and a real store whose version number is raised afterwards.
    const Case cases[] = {
        {"damaged", [](const fs::path& f) { prefs_test::WriteFile(f, "no database"); }, "damaged"},
        {"another program's",
         [](const fs::path& f) { prefs_test::RawQuery(f, "CREATE TABLE t(x)"); },
         "not a preference store of this game"},
        {"newer",
         [](const fs::path& f) {
             // The store has to be made by the engine first, so that the version is the only thing
             // wrong with it. The handle is a temporary, gone before the next statement changes
             // the file.
             engine::PreferenceStore::Open(f)->SetInt("Level_Progress", 7);
             prefs_test::RawQuery(f, "PRAGMA user_version = 2");
         },
         "newer version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e2e::TempDir dir;
        c.make(StoreIn(dir));
        // Takes the whole folder, not just the store's files, so a dump that left a log or any
        // other new file behind would fail as well.
        const auto before = prefs_test::FolderContents(dir.path());
        auto dump = RunZorvik("--data-dir " + dir.str() + " --prefs-dump", /*withErrors=*/true);
        EXPECT_EQ(dump.status, 1);
        EXPECT_NE(dump.out.find(c.said), std::string::npos) << dump.out;
        EXPECT_EQ(dump.out.find("[]"), std::string::npos) << "no empty list passed off as the save";
        EXPECT_EQ(prefs_test::FolderContents(dir.path()), before);
    }
}

TEST(CliSavingTest, ARunThatCannotSaveSaysSoAndFails) {
    e2e::TempDir dir;
    engine::PreferenceStore::Open(StoreIn(dir))->SetInt("Level_Progress", 7);
    prefs_test::RawQuery(StoreIn(dir), "PRAGMA user_version = 2");
    // Only the store's files are compared here, since a playing run may write its log into the
    // folder.
    const auto before = StoreFiles(dir);
    auto run = RunZorvik("--headless --data-dir " + dir.str() + " --autoplay Normal:1",
                         /*withErrors=*/true);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("\"event\":\"save_failed\""), std::string::npos) << run.out;
    // The win itself still happens, so the transcript must not claim that it was saved.
    EXPECT_EQ(run.out.find("progress_saved"), std::string::npos);
    EXPECT_NE(run.out.find("not written to"), std::string::npos) << run.out;
    EXPECT_EQ(StoreFiles(dir), before) << "the newer store is left untouched";
}

TEST(CliSavingTest, TwoCopiesWinningAtOnceNeverLoseProgress) {
    // One copy wins level 2 while the other wins level 3, both starting on a fresh folder.
    for (int pair = 0; pair < 4; ++pair) {
        SCOPED_TRACE(pair);
        e2e::TempDir dir;
        // Each thread writes its own element and the results are read after both joins, so no lock
        // is needed.
        e2e::RunResult runs[2];
        auto play = [&](int i, const char* level) {
            runs[i] = RunZorvik("--headless --data-dir " + dir.str() + " --autoplay " + level);
        };
        std::thread a(play, 0, "Normal:2"), b(play, 1, "Normal:3");
        a.join();
        b.join();
        EXPECT_EQ(runs[0].status, 0) << runs[0].out;
        EXPECT_EQ(runs[1].status, 0) << runs[1].out;
        auto dump = RunZorvik("--data-dir " + dir.str() + " --prefs-dump");
        // The higher level has to stand whichever copy saves last: if level 3 is stored first and
        // the other copy then wins level 2, writing 2 over it would lose progress.
        EXPECT_EQ(SavedInt(dump.out, "Level_Progress"), 3);
    }
}

}  // namespace
