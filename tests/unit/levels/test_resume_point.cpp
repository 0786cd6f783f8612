/*
 * Checks which scene, level and mode a returning player is put back into. Each case writes the
 * saved values to a fresh store and reloads the SaveLoadLevel singleton, since FindResumePoint is
 * handed that singleton and not the store. The level lists stay the same within a test, so the
 * save and the build decide the result.
 */
#include <gtest/gtest.h>

#include <climits>

#include "LevelsTestSupport.h"
#include "src/levels/PrepareLevels.h"
#include "src/levels/ResumePoint.h"
#include "src/levels/SaveLoadLevel.h"

using namespace levels_test;

TEST(ResumePoint, TheModePlayedLastAtTheLevelItsListShowsAsCurrent) {
    TempAssets assets;
    assets.WriteList("N", Names("N", 5));
    assets.WriteList("H", Names("H", 3));
    assets.WriteList("E", {});
    assets.WriteList("L", {});
    engine::Resources res(assets.root());
    const PrepareLevels levels(&res);
    struct Case {
        const char* what;
        int mode;            ///< saved "Mode_Last_Play"
        int progress, last;  ///< saved for that mode
        VersionBuild build;
        const char* want;  ///< the scene
        int wantLevel;
    } cases[] = {
        {"a fresh save", 0, 0, 0, VersionBuild::Production, "N01", 1},
        {"the last level played", 0, 4, 3, VersionBuild::Production, "N03", 3},
        {"nothing played yet: the level to play next", 0, 2, 0, VersionBuild::Production, "N03", 3},
        {"every level won, none played: level 1", 0, 5, 0, VersionBuild::Production, "N01", 1},
        {"a last level the list no longer has", 0, 2, 9, VersionBuild::Production, "N03", 3},
        {"an unlock-all build has no level to play next", 0, 2, 0, VersionBuild::InternalUnlockAll,
         "N01", 1},
        {"Hard played last", 1, 1, 2, VersionBuild::Production, "H02", 2},
        {"a mode without levels resumes Normal", 2, 0, 0, VersionBuild::Production, "N01", 1},
        // Stores hold any int: the largest progress must not wrap round to "nothing won".
        {"the largest progress counts as every level won", 0, INT_MAX, 0, VersionBuild::Production,
         "N01", 1},
        {"a negative progress counts as nothing won", 0, -7, 0, VersionBuild::Production, "N01", 1},
    };
    const char* progressKeys[] = {"Level_Progress", "Level_Hard_Progress", "Level_Expert_Progress"};
    const char* lastKeys[] = {"Level_Last_Playing", "Level_Hard_Last_Playing",
                              "Level_Expert_Last_Playing"};
    // The last level played wins if the list has it, otherwise the level after the highest win,
    // otherwise level 1. With five Normal levels, a last level of 9 is not listed, so progress 2
    // gives level 3; progress 5 would give 6, so level 1 is used. An unlock-all build skips the
    // middle step.
    for (const Case& k : cases) {
        FreshPrefs prefs;
        engine::PlayerPrefs::SetInt("Mode_Last_Play", k.mode);
        // The saved mode is also the index into both key arrays. They stop at Expert, so a case
        // with mode 3 needs another entry in each.
        engine::PlayerPrefs::SetInt(progressKeys[k.mode], k.progress);
        engine::PlayerPrefs::SetInt(lastKeys[k.mode], k.last);
        SaveLoadLevel::Instance().Reload();
        const auto point = FindResumePoint(levels, SaveLoadLevel::Instance(), k.build);
        ASSERT_TRUE(point) << k.what;
        EXPECT_EQ(point->scene, k.want) << k.what;
        EXPECT_EQ(point->level, k.wantLevel) << k.what;
        // Expert has no levels here, so saved mode 2 comes back as Normal; Hard is the only other
        // mode that can be resumed.
        EXPECT_EQ(point->mode, k.mode == 1 ? GameMode::Hard : GameMode::Normal) << k.what;
    }
}

TEST(ResumePoint, NoneWithoutANormalLevel) {
    TempAssets assets;
    assets.WriteList("N", {});
    // Hard has levels but is not tried: the fallback goes from the mode played last straight to
    // Normal, and without a Normal level there is no resume point.
    assets.WriteList("H", Names("H", 3));
    assets.WriteList("E", {});
    assets.WriteList("L", {});
    engine::Resources res(assets.root());
    FreshPrefs prefs;
    engine::PlayerPrefs::SetInt("Mode_Last_Play", 2);  // Expert: no list either
    SaveLoadLevel::Instance().Reload();
    EXPECT_FALSE(
        FindResumePoint(PrepareLevels(&res), SaveLoadLevel::Instance(), VersionBuild::Production));
}
