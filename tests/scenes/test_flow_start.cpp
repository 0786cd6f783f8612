// A plain start of the game on the shipped levels: the level list opens on the mode played
// last, and a level opened from it plays in that mode even when another list holds it too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "src/levels/DataCollectScene.h"
#include "src/shell/GameSetup.h"
#include "src/ui/levelselect/UICardLevel.h"
#include "src/ui/levelselect/UILevelList.h"
#include "tests/scenes/test_shipped_run.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

TEST(FlowStart, APlainStartOpensTheListOfTheModePlayedLast) {
    test_support::TempDir scratch;
    const fs::path assets = scratch / "assets";
    fs::copy(fs::path(ZORVIK_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    // Hard's second level is Normal's fourth: only the mode played last tells them apart.
    std::ofstream(assets / "resources/LevelSetting/H_LevelSceneSetting.json")
        << R"({"sceneName": ["Normal_05", "Normal_04"]})";
    ShippedRun run(assets);
    engine::PlayerPrefs::SetInt("Mode_Last_Play", 1);
    engine::PlayerPrefs::SetInt("Level_Hard_Progress", 1);
    engine::PlayerPrefs::SetInt("Level_Last_Playing", 3);  // Normal's, not asked for
    engine::PlayerPrefs::SetInt("isUnlockedHard", 1);
    Options o;
    o.frames = 40;
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunGame(*run.rt, o), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(run.rt->world().scenes().activeScene(), "Main");
    ASSERT_NE(UILevelList::Instance, nullptr);
    EXPECT_EQ(UILevelList::Instance->Mode(), GameMode::Hard);
    EXPECT_NE(
        out.find(
            R"("cards":2,"event":"level_list","lastPlayed":0,"mode":"Hard","passed":1,"playing":2)"),
        std::string::npos)
        << out;
    // Hard's level 2 opens from it as Hard's, not as Normal's fourth.
    UILevelList::Instance->cards[1]->GetComponent<engine::Button>()->onClick.Emit();
    run.rt->StepHeadless();
    EXPECT_EQ(run.rt->world().scenes().activeScene(), "Normal_04");
    ASSERT_NE(DataCollectScene::Instance, nullptr);
    EXPECT_EQ(DataCollectScene::Instance->gameMode, GameMode::Hard);
    EXPECT_EQ(DataCollectScene::Instance->CurrentLevel(), 2);
}
