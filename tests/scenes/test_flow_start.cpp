// A plain start of the game on the shipped levels: the player is back in the mode played last,
// at its current level, and the level plays in that mode even when another list holds it too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/levels/DataCollectScene.h"
#include "src/shell/GameSetup.h"
#include "tests/scenes/test_shipped_run.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

TEST(FlowStart, APlainStartPlaysTheCurrentLevelOfTheModePlayedLast) {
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
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunGame(*run.rt, Options{}), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(run.rt->world().scenes().activeScene(), "Normal_04");
    ASSERT_NE(DataCollectScene::Instance, nullptr);
    EXPECT_EQ(DataCollectScene::Instance->gameMode, GameMode::Hard);
    EXPECT_EQ(DataCollectScene::Instance->CurrentLevel(), 2);
    EXPECT_NE(out.find(R"("level":2,"mode":"Hard","scene":"Normal_04")"), std::string::npos)
        << out;
}
