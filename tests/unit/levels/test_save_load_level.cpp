/*
 * Covers how a won or chosen level is saved and how the SaveLoadLevel singleton keeps in step with
 * the store. SaveLevel updates a mode's progress, its last level and the last mode played; Reload
 * reads them back, replacing damaged values in memory only. The last tests open two connections on
 * one file to see what happens when another copy of the game saves or the file is locked. The
 * singleton outlives each test, so every case begins with a store of its own.
 */
#include <gtest/gtest.h>

#include "LevelsTestSupport.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/levels/SaveLoadLevel.h"
#include "tests/support/TempDir.h"
#include "tests/unit/engine/prefs/PrefsTestSupport.h"

using levels_test::FreshPrefs;

TEST(SaveLoadLevel, ProgressRules) {
    struct Case {
        const char* what;
        int progress, last;  // saved before
        int level;
        bool isLastPlay;
        int wantProgress, wantLast;
    } cases[] = {
        {"win an earlier level", 7, 6, 5, false, 7, 6},
        {"win the next level", 7, 7, 8, false, 8, 8},
        {"win the same level again", 7, 3, 7, false, 7, 7},
        {"open a level from the list", 7, 7, 3, true, 7, 3},
        {"first win on a fresh save", 0, 0, 1, false, 1, 1},
    };
    // A win counts only if it is at or above the saved progress, and then it sets both numbers:
    // level 8 after 7 gives 8 and 8. A win of level 5 after 7 changes neither. Opening a level
    // from the list sets only the last level, so 7 and 7 become 7 and 3.
    for (const auto& k : cases) {
        FreshPrefs prefs;
        engine::PlayerPrefs::SetInt("Level_Hard_Progress", k.progress);
        engine::PlayerPrefs::SetInt("Level_Hard_Last_Playing", k.last);
        // Starts at Normal, so the 1 expected below proves that SaveLevel stored Hard, even in the
        // case where neither level number changes.
        engine::PlayerPrefs::SetInt("Mode_Last_Play", 0);
        SaveLoadLevel& s = SaveLoadLevel::Instance();
        s.Reload();
        s.SaveLevel(k.level, GameMode::Hard, k.isLastPlay);
        EXPECT_EQ(s.LevelProgressHard(), k.wantProgress) << k.what;
        EXPECT_EQ(s.LevelLastPlayHard(), k.wantLast) << k.what;
        EXPECT_EQ(s.ModeLastPlay(), GameMode::Hard) << k.what;
        // What is in memory is what a later run reads.
        EXPECT_EQ(prefs.store().GetInt("Level_Hard_Progress", -9), k.wantProgress) << k.what;
        EXPECT_EQ(prefs.store().GetInt("Level_Hard_Last_Playing", -9), k.wantLast) << k.what;
        EXPECT_EQ(prefs.store().GetInt("Mode_Last_Play", -9), 1) << k.what;
        // Saving for Hard must not touch Normal's numbers.
        EXPECT_EQ(s.LevelProgressNormal(), 0) << k.what;
    }
}

TEST(SaveLoadLevel, EachModeWritesItsOwnKeys) {
    struct Case {
        GameMode mode;
        const char* progressKey;
        const char* lastKey;
        int modeValue;
    } cases[] = {
        {GameMode::Normal, "Level_Progress", "Level_Last_Playing", 0},
        {GameMode::Hard, "Level_Hard_Progress", "Level_Hard_Last_Playing", 1},
        {GameMode::Expert, "Level_Expert_Progress", "Level_Expert_Last_Playing", 2},
        {GameMode::LargeMap, "Level_Large_Map_Progress", "Level_Large_Map_Last_Playing", 3},
    };
    for (const auto& k : cases) {
        FreshPrefs prefs;
        SaveLoadLevel& s = SaveLoadLevel::Instance();
        s.SaveLevel(4, k.mode, false);
        // The win above set both entries to 4; opening level 2 lowers only the last level, leaving
        // 4 and 2.
        s.SaveLevel(2, k.mode, true);
        EXPECT_EQ(prefs.store().GetInt(k.progressKey, -1), 4) << k.progressKey;
        EXPECT_EQ(prefs.store().GetInt(k.lastKey, -1), 2) << k.lastKey;
        EXPECT_EQ(prefs.store().GetInt("Mode_Last_Play", -1), k.modeValue);
        // Progress, last level and last mode make three. A fourth entry would mean that a save
        // spilled into another mode's keys.
        EXPECT_EQ(prefs.store().Entries().size(), 3u) << GameModeName(k.mode);
        EXPECT_EQ(s.Mode(k.mode).LevelProgress(), 4);
        EXPECT_EQ(s.Mode(k.mode).LevelLastPlay(), 2);
    }
    // Any other mode value keeps Normal's levels.
    FreshPrefs prefs;
    SaveLoadLevel::Instance().SaveLevel(6, GameMode::None, false);
    EXPECT_EQ(prefs.store().GetInt("Level_Progress", -1), 6);
}

TEST(SaveLoadLevel, DamagedValuesReadAsDefaultsAndAreNotWrittenBack) {
    struct Case {
        int progress, last, mode;
        int wantProgress, wantLast;
        GameMode wantMode;
    } cases[] = {
        {-5, -1, 4, 0, 0, GameMode::Normal},
        {3, 2, -1, 3, 2, GameMode::Normal},
        {12, 12, 3, 12, 12, GameMode::LargeMap},
        {0, 0, 2147483647, 0, 0, GameMode::Normal},
    };
    for (const auto& k : cases) {
        FreshPrefs prefs;
        prefs.store().SetInt("Level_Expert_Progress", k.progress);
        prefs.store().SetInt("Level_Expert_Last_Playing", k.last);
        prefs.store().SetInt("Mode_Last_Play", k.mode);
        SaveLoadLevel& s = SaveLoadLevel::Instance();
        s.Reload();
        // Negative numbers read as 0, and a mode outside 0 to 3 reads as Normal. The last case
        // uses the largest int to show that the upper end is checked as well.
        EXPECT_EQ(s.LevelProgressExpert(), k.wantProgress);
        EXPECT_EQ(s.LevelLastPlayExpert(), k.wantLast);
        EXPECT_EQ(s.ModeLastPlay(), k.wantMode) << k.mode;
        EXPECT_EQ(prefs.store().GetInt("Mode_Last_Play", 0), k.mode);  // left as found
    }
    // A later win repairs a negative progress for good.
    FreshPrefs prefs;
    prefs.store().SetInt("Level_Progress", -8);
    SaveLoadLevel::Instance().Reload();
    // The mirror reads -8 as 0, so winning level 1 counts as a raise and replaces the bad number
    // in the store.
    SaveLoadLevel::Instance().SaveLevel(1, GameMode::Normal, false);
    EXPECT_EQ(prefs.store().GetInt("Level_Progress", -1), 1);
}

// Two copies of the game on one data folder: this run's SaveLoadLevel on one connection, the
// other copy's writes on another.
class TwoCopies : public ::testing::Test {
  protected:
    TwoCopies() {
        // The store has to be in use before the reload, or the singleton would read whichever
        // store was set before.
        engine::PlayerPrefs::Use(mine.get());
        SaveLoadLevel::Instance().Reload();
    }
    // Runs before the members are destroyed, so PlayerPrefs lets go of the store before mine frees
    // it.
    ~TwoCopies() override { engine::PlayerPrefs::Use(nullptr); }

    test_support::TempDir dir;
    // Each member is built from the ones above it, so their order must stay. In reverse, both
    // connections close before the temporary folder goes.
    std::filesystem::path file = dir / engine::PreferenceStore::kDefaultFileName;
    std::unique_ptr<engine::PreferenceStore> mine = engine::PreferenceStore::Open(file);
    std::unique_ptr<engine::PreferenceStore> other = engine::PreferenceStore::Open(file);
};

TEST_F(TwoCopies, AWinNeverLowersWhatTheOtherCopySaved) {
    SaveLoadLevel& s = SaveLoadLevel::Instance();
    ASSERT_EQ(s.LevelProgressNormal(), 0);  // read at start
    // The other copy wins level 3 while this one plays level 2.
    other->Commit(engine::PrefBatch().RaiseInt("Level_Progress", 3, {{"Level_Last_Playing", 3}}));
    // This copy still believes progress is 0, so level 2 looks like a raise, but the store already
    // holds 3 and keeps both of its level entries. The save still counts as done, and the last
    // mode is written.
    EXPECT_TRUE(s.SaveLevel(2, GameMode::Normal, false).saved);
    EXPECT_EQ(other->GetInt("Level_Progress", 0), 3);
    EXPECT_EQ(other->GetInt("Level_Last_Playing", 0), 3);
    EXPECT_EQ(s.LevelProgressNormal(), 3) << "the mirror shows what is stored";
    EXPECT_EQ(other->GetInt("Mode_Last_Play", -1), 0);
    // Level 4 is above the stored 3, so this time the raise goes through.
    EXPECT_TRUE(s.SaveLevel(4, GameMode::Normal, false).saved);
    EXPECT_EQ(other->GetInt("Level_Progress", 0), 4);
}

TEST_F(TwoCopies, AWinsEntriesAreWrittenTogetherOrNotAtAll) {
    SaveLoadLevel& s = SaveLoadLevel::Instance();
    {
        // Held only to the end of this block. Meanwhile the save cannot reach the file, and the
        // other connection must see none of the three entries, not just some of them.
        prefs_test::HeldLock held(file);
        engine::SaveResult result = s.SaveLevel(5, GameMode::Hard, false);
        EXPECT_FALSE(result.saved);
        EXPECT_FALSE(result.reason.empty());
        EXPECT_EQ(s.LevelProgressHard(), 5) << "the run goes on with the win";
        for (const char* key : {"Level_Hard_Progress", "Level_Hard_Last_Playing", "Mode_Last_Play"})
            EXPECT_FALSE(other->HasKey(key)) << key;
    }
    // The lock is gone by now, and this call writes the entries that were held back, so the win is
    // not lost although SaveLevel reported a failure.
    mine->Maintain();  // the next scene load
    EXPECT_EQ(other->GetInt("Level_Hard_Progress", 0), 5);
    EXPECT_EQ(other->GetInt("Level_Hard_Last_Playing", 0), 5);
    EXPECT_EQ(other->GetInt("Mode_Last_Play", 0), 1);
}
