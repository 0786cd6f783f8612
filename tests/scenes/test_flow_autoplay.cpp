// The shipped Normal levels played along their hint paths by the headless runtime: winning
// levels 1 to 5 in a row leaves progress 5 in the store, and the transcript tells each scene
// load and each saved progress.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "src/common/GameEvents.h"
#include "src/devtools/LevelCommands.h"
#include "src/devtools/LevelTranscript.h"
#include "tests/scenes/test_shipped_run.h"

TEST(FlowAutoplay, WinningNormalOneToFiveLeavesProgressFive) {
    std::vector<nlohmann::json> events;
    engine::Connection listening =
        GameEvents::Listen([&](const nlohmann::json& e) { events.push_back(e); });
    ShippedRun run;
    {
        engine::Connection transcript = ConnectLevelTranscript(run.rt->world());
        std::ostringstream out, errs;
        EXPECT_EQ(LevelCommands::Autoplay(*run.rt, "Normal:1-5", out, errs), 0)
            << out.str() << errs.str();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Level_Progress", -1), 5);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Level_Last_Playing", -1), 5);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Mode_Last_Play", -1), 0);
    }
    run.rt.reset();
    listening.Disconnect();

    std::vector<int> loaded, saved;
    for (auto& e : events) {
        if (e["event"] == "scene_loaded") loaded.push_back(e.value("level", 0));
        if (e["event"] == "progress_saved") saved.push_back(e["progress"].get<int>());
    }
    std::vector<int> oneToFive = {1, 2, 3, 4, 5};
    EXPECT_EQ(loaded, oneToFive);
    EXPECT_EQ(saved, oneToFive);

    // A later run reads it back.
    auto store = engine::PreferenceStore::Open(run.dir() / "data" / "preferences.sqlite");
    EXPECT_EQ(store->GetInt("Level_Progress", -1), 5);
}
