/*
 * Pins the game mode table to literal values and checks that the lookups around it agree. One test
 * walks the rows by position and takes each mode through its row, its name and its integer value
 * and back. The other feeds in values that have no row and expects the table to answer with
 * Normal, while the conversions from text and integers answer with an empty optional.
 */
#include <gtest/gtest.h>

#include <string>

#include "src/levels/GameMode.h"
#include "src/levels/ModeTable.h"

// The names and numbers here are stored in players' saves and authored in the assets: a row
// that drifts loses progress or a level list, so each is written out in full.
TEST(ModeTable, EveryRowHoldsItsStoredNamesAndThresholds) {
    struct Case {
        GameMode mode;
        const char* name;
        const char* listPath;
        const char* progressKey;
        const char* lastPlayKey;
        const char* unlockedKey;
        GameMode unlockSource;
        int unlockLevel;
        GameMode next;
        bool logsSaveUnlocked;
    } cases[] = {
        {GameMode::Normal, "Normal", "LevelSetting/N_LevelSceneSetting", "Level_Progress",
         "Level_Last_Playing", "", GameMode::None, 0, GameMode::Hard, false},
        {GameMode::Hard, "Hard", "LevelSetting/H_LevelSceneSetting", "Level_Hard_Progress",
         "Level_Hard_Last_Playing", "isUnlockedHard", GameMode::Normal, 25, GameMode::Expert, true},
        {GameMode::Expert, "Expert", "LevelSetting/E_LevelSceneSetting", "Level_Expert_Progress",
         "Level_Expert_Last_Playing", "isUnlockedExpert", GameMode::Hard, 10, GameMode::LargeMap,
         true},
        {GameMode::LargeMap, "LargeMap", "LevelSetting/L_LevelSceneSetting",
         "Level_Large_Map_Progress", "Level_Large_Map_Last_Playing", "isUnlockedLargeMap",
         GameMode::Hard, 10, GameMode::Normal, false},
    };
    // Stops the test on a mismatch, because the loop below indexes Rows() up to the number of
    // cases and would read past a shorter table.
    ASSERT_EQ(ModeTable::Rows().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& k = cases[i];
        const ModeRow& row = ModeTable::Rows()[i];
        EXPECT_EQ(row.mode, k.mode) << k.name << ": rows run in unlock order";
        EXPECT_EQ(row.name, k.name);
        EXPECT_EQ(row.listPath, k.listPath) << k.name;
        EXPECT_EQ(row.progressKey, k.progressKey) << k.name;
        EXPECT_EQ(row.lastPlayKey, k.lastPlayKey) << k.name;
        EXPECT_EQ(row.unlockedKey, k.unlockedKey) << k.name;
        EXPECT_EQ(row.unlockSource, k.unlockSource) << k.name;
        EXPECT_EQ(row.unlockLevel, k.unlockLevel) << k.name;
        EXPECT_EQ(row.next, k.next) << k.name;
        EXPECT_EQ(row.logsSaveUnlocked, k.logsSaveUnlocked) << k.name;
        // Normal is the one row with no unlock source and a threshold of 0, so it alone may report
        // itself open without a check.
        EXPECT_EQ(row.AlwaysOpen(), k.mode == GameMode::Normal) << k.name;
        // Compares addresses: Row must return a reference into the same storage as Rows(), not an
        // equal copy.
        EXPECT_EQ(&ModeTable::Row(k.mode), &row) << k.name;
        EXPECT_EQ(GameModeName(k.mode), k.name);
        EXPECT_EQ(ParseGameMode(k.name), k.mode);
        EXPECT_EQ(GameModeFromInt(static_cast<int>(k.mode)), k.mode) << k.name;
    }
}

TEST(ModeTable, ValuesWithoutARowFallBackToNormal) {
    // The four modes use 0 to 3, so -1 and 4 are the nearest misses on either side.
    for (int value : {-1, 4, -2, 1000}) {
        const auto mode = static_cast<GameMode>(value);
        EXPECT_EQ(ModeTable::Find(mode), nullptr) << value;
        EXPECT_EQ(ModeTable::Row(mode).mode, GameMode::Normal) << value;
        EXPECT_EQ(ModeTable::Index(mode), 0u) << value;
        EXPECT_EQ(GameModeFromInt(value), std::nullopt) << value;
        EXPECT_EQ(GameModeName(mode), "None") << value;
    }
    EXPECT_EQ(ParseGameMode("largemap"), GameMode::LargeMap);
    // GameModeName gives "None" for a value without a row, but parsing refuses it, so the trip
    // from name to mode and back works only for modes with a row.
    EXPECT_EQ(ParseGameMode("None"), std::nullopt);
    EXPECT_EQ(ParseGameMode("Large_Map"), std::nullopt);
}
