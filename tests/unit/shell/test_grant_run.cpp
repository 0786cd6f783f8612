// A run with --grant on an Internal build: the amounts are in the store before the first
// frame, and the next run starts with them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "src/economy/CurrencyManager.h"
#include "src/shell/CommandLine.h"
#include "src/shell/GameSetup.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

/// Runs `args` on a headless runtime over `assets`, with its store in `data`.
int RunOnce(const std::filesystem::path& assets, const std::filesystem::path& data,
            std::vector<std::string> args) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    auto options = ParseOptions(args, error);
    EXPECT_TRUE(options) << error;
    engine::RuntimeOptions ro;
    ro.headless = true;
    ro.dataDir = data.string();
    ro.assetsRoot = assets.string();
    engine::Runtime rt(ro);
    EXPECT_TRUE(rt.Init(error)) << error;
    const int status = RunGame(rt, *options);
    UninstallGame();
    return status;
}

TEST(GrantRunTest, AnInternalBuildStartsWithTheGrantedAmountsSaved) {
    test_support::LogCapture log;
    test_support::TempDir dir;
    std::filesystem::create_directories(dir / "assets/resources");
    std::filesystem::create_directories(dir / "assets/scenes");
    std::ofstream(dir / "assets/resources/VersionSetting.json")
        << R"({"versionBuild": "Internal"})";
    std::ofstream(dir / "assets/scenes/Empty.json") << R"({"objects": []})";
    const std::vector<std::string> run = {"--headless", "--scene", "Empty", "--frames", "1"};

    auto granted = run;
    granted.insert(granted.end(), {"--grant", "Coin=1000,Eraser=3"});
    EXPECT_EQ(RunOnce(dir / "assets", dir / "data", granted), 0);
    EXPECT_EQ(RunOnce(dir / "assets", dir / "data", run), 0);
    auto store = engine::PreferenceStore::Open(dir / "data" / "preferences.sqlite");
    EXPECT_EQ(store->GetString("Coin"), "1500");
    EXPECT_EQ(store->GetString("Hint"), "3");
    EXPECT_FALSE(store->HasKey("Compass"));

    // The singleton followed each run's store and kept nothing of the first.
    store.reset();
    EXPECT_EQ(RunOnce(dir / "assets", dir / "other", run), 0);
    EXPECT_EQ(CurrencyManager::Instance().CoinModule().Value(), 500);
}

}  // namespace
