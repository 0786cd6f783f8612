// The shipped Normal levels played along their hint paths by the headless runtime: winning
// levels 1 to 5 in a row leaves progress 5 in the store, and the transcript tells each scene
// load and each saved progress.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "src/common/GameEvents.h"
#include "src/levels/LevelTranscript.h"
#include "src/shell/GameSetup.h"
#include "src/shell/LevelCommands.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

TEST(FlowAutoplay, WinningNormalOneToFiveLeavesProgressFive) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    test_support::TempDir dir;

    std::vector<nlohmann::json> events;
    engine::Connection listening =
        GameEvents::Listen([&](const nlohmann::json& e) { events.push_back(e); });
    {
        engine::RuntimeOptions o;
        o.headless = true;
        o.dataDir = (dir / "data").string();
        o.assetsRoot = (fs::path(ZORVIK_SOURCE_DIR) / "assets").string();
        engine::Runtime rt(o);
        std::string err;
        ASSERT_TRUE(rt.Init(err)) << err;
        InstallGame(rt);
        engine::Connection transcript = ConnectLevelTranscript(rt.world());

        std::ostringstream out, errs;
        EXPECT_EQ(LevelCommands::Autoplay(rt, "Normal:1-5", out, errs), 0)
            << out.str() << errs.str();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Level_Progress", -1), 5);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Level_Last_Playing", -1), 5);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Mode_Last_Play", -1), 0);
    }
    listening.Disconnect();
    UninstallGame();

    std::vector<int> loaded, saved;
    for (auto& e : events) {
        if (e["event"] == "scene_loaded") loaded.push_back(e.value("level", 0));
        if (e["event"] == "progress_saved") saved.push_back(e["progress"].get<int>());
    }
    std::vector<int> oneToFive = {1, 2, 3, 4, 5};
    EXPECT_EQ(loaded, oneToFive);
    EXPECT_EQ(saved, oneToFive);

    // A later run reads it back.
    auto store = engine::PreferenceStore::Open(dir / "data" / "preferences.sqlite");
    EXPECT_EQ(store->GetInt("Level_Progress", -1), 5);
}
