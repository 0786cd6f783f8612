#include <gtest/gtest.h>

#include "LevelsTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "src/common/ports/IAdFacade.h"
#include "src/devtools/LevelTranscript.h"
#include "src/levels/DataCollectScene.h"
#include "src/levels/ports/IAttemptRecord.h"
#include "src/levels/ports/ILevelSelection.h"
#include "tests/support/TempDir.h"
#include "tests/unit/engine/prefs/PrefsTestSupport.h"

using namespace levels_test;

namespace {

/// The HUD and the level list, writing down what the flow asked of them, with the game time.
class RecordingScreens : public IGameScreen::Inert, public ILevelSelection::Inert {
  public:
    // Keeps a reference to the world for its clock, so the world must outlive it.
    explicit RecordingScreens(engine::World& w) : w_(w) {}
    bool listOpen = false;
    std::vector<std::pair<std::string, double>> calls;
    void ResetPanel() override { Note("ResetPanel"); }
    void PanelOnMainMenu(bool m) override { Note(m ? "OnMainMenu" : "OnGameplay"); }
    void ResetFade() override { Note("ResetFade"); }
    void FadingScreen() override { Note("FadingScreen"); }
    bool IsLevelListOpen() const override { return listOpen; }
    // Gives the time of the first such call, or -1 when there was none; a test for "not yet
    // called" therefore checks for a negative value.
    double TimeOf(const std::string& call) const {
        for (auto& [c, t] : calls)
            if (c == call) return t;
        return -1;
    }

  private:
    void Note(const char* c) { calls.emplace_back(c, w_.time.time()); }
    engine::World& w_;
};

// Counts calls instead of keeping flags, so a step that ended the attempt twice would show up as
// 2.
class RecordingServices : public IAttemptRecord::Inert, public IAdFacade::Inert {
  public:
    int ended = 0, left = 0;
    void EndAttempt() override { ++ended; }
    void OnLevelLeft() override { ++left; }
};

/// Normal N01..N03, Hard H01..H02, no Expert levels; the level flow on a persistent holder.
class FlowFixture {
  public:
    // Without screens, no recording HUD or level list is installed and the ports answer with
    // whatever else is there; the win and save tests use this.
    explicit FlowFixture(bool withScreens = true) {
        assets.WriteList("N", {"N01", "N02", "N03"});
        // "Gone" is listed but gets no scene file, which makes Hard level 3 a level that cannot be
        // opened.
        assets.WriteList("H", {"H01", "H02", "Gone"});
        assets.WriteList("E", {});
        assets.WriteList("L", {});
        assets.WriteScenes({"N01", "N02", "N03", "H01", "H02", "Main"});
        // The loader refers to the resources held by `use`, so this comes first.
        use = std::make_unique<UseAssets>(assets);
        loader = std::make_unique<engine::SceneLoader>(use->resources(), registry);
        world.scenes().SetLoader(loader.get());
        if (withScreens) {
            // One object serves both ports. The returned connections are kept in `ports` for the
            // life of the fixture.
            ports.push_back(world.ports().Install<IGameScreen>(screens));
            ports.push_back(world.ports().Install<ILevelSelection>(screens));
        }
        ports.push_back(world.ports().Install<IAttemptRecord>(services));
        ports.push_back(world.ports().Install<IAdFacade>(services));
        auto& holder = world.CreateObject("DDOL");
        // Without this the flow would be destroyed at the first scene change, and `flow` would
        // dangle.
        world.DontDestroyOnLoad(holder);
        flow = &holder.AddComponent<DataCollectScene>();
    }
    // A failed ASSERT returns from this helper alone; the test itself goes on with the old scene.
    void Open(const std::string& scene) { ASSERT_TRUE(world.scenes().LoadSceneNow(scene)); }
    // Sixty ticks a second, rounded to the nearest: 0.45 s is 27 ticks and 0.1 s is 6.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) world.Tick(1.f / 60.f);
    }
    std::string Active() { return world.scenes().activeScene(); }

    TempAssets assets;
    FreshPrefs prefs;
    std::unique_ptr<UseAssets> use;
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::SceneLoader> loader;
    engine::World world;
    RecordingScreens screens{world};
    RecordingServices services;
    std::vector<engine::Connection> ports;
    DataCollectScene* flow = nullptr;
};

}  // namespace

TEST(DataCollectScene, NextLevelCoversHalfASecondBeforeTheSceneChanges) {
    FlowFixture f;
    f.Open("N02");
    // The routine runs up to its first wait right here, so the attempt is ended and the fade reset
    // at time 0, before any tick.
    f.flow->StartRoutine(f.flow->GoNextLevel());
    EXPECT_EQ(f.services.ended, 1);
    EXPECT_EQ(f.services.left, 1);
    EXPECT_EQ(f.screens.TimeOf("ResetFade"), 0.0);
    EXPECT_EQ(SaveLoadLevel::Instance().LevelLastPlayNormal(), 2);  // the level being left
    f.Run(0.45f);
    EXPECT_EQ(f.Active(), "N02");
    // Still -1: the fade-out call has not been made while the old scene is active.
    EXPECT_LT(f.screens.TimeOf("FadingScreen"), 0);
    f.Run(0.1f);
    EXPECT_EQ(f.Active(), "N03");
    // The tolerance covers the one tick of 1/60 s by which the wait can overshoot.
    EXPECT_NEAR(f.screens.TimeOf("FadingScreen"), 0.5, 0.02);
    EXPECT_EQ(f.screens.calls.back().first, "OnGameplay");
    EXPECT_EQ(f.flow->GetLevelOnScene(), 3);
}

// Where nothing can be opened, the flow falls back to "Main". `wantLast` is the level noted as
// last played: a scene outside the lists counts as level 1, so going on from it leads to N02, and
// going back to the list notes nothing.
TEST(DataCollectScene, WhereNextLevelAndLevelListLead) {
    struct Case {
        const char* what;
        GameMode mode;
        const char* from;
        bool toList;
        const char* want;
        int wantLast;
    } cases[] = {
        {"on from the last level", GameMode::Normal, "N03", false, "N01", 3},
        {"on from a scene no list names", GameMode::Normal, "Main", false, "N02", 1},
        {"on to a listed scene that does not exist", GameMode::Hard, "H02", false, "Main", 2},
        {"on in a mode without levels", GameMode::Expert, "N01", false, "Main", 1},
        {"back to the level list", GameMode::Hard, "H01", true, "Main", 0},
    };
    for (const auto& k : cases) {
        FlowFixture f;
        // Set before the scene is opened, because the same scene can have a different level
        // number, or none, in another mode.
        f.flow->gameMode = k.mode;
        f.Open(k.from);
        f.flow->StartRoutine(k.toList ? f.flow->GoToLevels() : f.flow->GoNextLevel());
        // Just over the half second of cover, so the scene change has happened.
        f.Run(0.6f);
        EXPECT_EQ(f.Active(), k.want) << k.what;
        EXPECT_EQ(f.flow->GetLastLevel(), k.wantLast) << k.what;
        // The flag has to be set in exactly the cases that end in "Main", whether by choice or by
        // fallback.
        EXPECT_EQ(f.flow->isGoToLevels, std::string(k.want) == "Main") << k.what;
    }
}

// When nothing is opened, nothing is saved either: Hard level 3 leaves both values at 0. A level
// past the end opens level 1, yet the number asked for, 9, is what gets saved.
TEST(DataCollectScene, LoadSceneOnlyFromTheLevelList) {
    struct Case {
        const char* what;
        bool listOpen;
        GameMode mode;
        int level;
        const char* want;
        int wantLast;
        int wantModeLast;
    } cases[] = {
        {"no level list", false, GameMode::Normal, 2, "Main", 0, 0},
        {"level 3 from the list", true, GameMode::Normal, 3, "N03", 3, 0},
        {"Hard level 2", true, GameMode::Hard, 2, "H02", 2, 1},
        {"a level past the end opens level 1", true, GameMode::Normal, 9, "N01", 9, 0},
        {"a listed scene that does not exist", true, GameMode::Hard, 3, "Main", 0, 0},
        {"a mode without levels", true, GameMode::Expert, 1, "Main", 0, 0},
    };
    for (const auto& k : cases) {
        FlowFixture f;
        f.Open("Main");
        f.screens.listOpen = k.listOpen;
        f.flow->gameMode = k.mode;
        f.flow->LoadScene(k.level);
        // Three ticks are enough, as opening from the list has no half-second cover.
        f.Run(0.05f);
        EXPECT_EQ(f.Active(), k.want) << k.what;
        EXPECT_EQ(f.flow->GetLastLevel(), k.wantLast) << k.what;
        // 0 is both the default and Normal's value, so only the Hard case, with 1, shows that the
        // mode was written.
        EXPECT_EQ(f.prefs.store().GetInt("Mode_Last_Play", 0), k.wantModeLast) << k.what;
    }
}

TEST(DataCollectScene, AWinThatDoesNotReachTheFileIsReportedAsNotSaved) {
    FlowFixture f(/*withScreens=*/false);
    // A store of a newer version of the game: read, never written.
    test_support::TempDir dir;
    const auto file = dir / engine::PreferenceStore::kDefaultFileName;
    // The store is a temporary, closed at the end of this statement, so the raw query below has
    // the file to itself.
    engine::PreferenceStore::Open(file)->SetInt("Level_Hard_Progress", 1);
    // Raises the file's version number above the one this code writes, so the next Open treats the
    // file as belonging to a newer game.
    prefs_test::RawQuery(file, "PRAGMA user_version = 2");
    auto refused = engine::PreferenceStore::Open(file);
    // Takes the place of the fixture's in-memory store, so the win below is written to the refused
    // one.
    engine::PlayerPrefs::Use(refused.get());
    EventCapture events;
    engine::Connection transcript = ConnectLevelTranscript(f.world);
    f.flow->gameMode = GameMode::Hard;
    f.Open("H02");
    f.world.ports().Get<IGameScreen>().WinPanel({});

    // One event for the scene and one for the failed save; an ASSERT, because the next line
    // indexes the second.
    ASSERT_EQ(events.events.size(), 2u);
    const nlohmann::json& saved = events.events[1];
    EXPECT_EQ(saved["event"], "save_failed");
    EXPECT_EQ(saved["level"], 2);
    EXPECT_EQ(saved["progress"], 2) << "the run plays on with the win";
    // Looks for part of the reason only, so the rest of its wording is free to change.
    EXPECT_NE(saved["reason"].get<std::string>().find("newer version"), std::string::npos)
        << saved.dump();
    EXPECT_EQ(refused->UnsavedCount(), 3u) << "progress, last played and last mode";
}

TEST(DataCollectScene, WithoutScreensAWinSavesProgressAndTheTranscriptTellsIt) {
    FlowFixture f(/*withScreens=*/false);
    EventCapture events;
    engine::Connection transcript = ConnectLevelTranscript(f.world);
    f.flow->gameMode = GameMode::Hard;
    f.Open("H02");
    // Leaving and returning gives the transcript three scene events; with the save that makes the
    // four expected below, so the loss adds none.
    f.Open("Main");
    f.Open("H02");

    IGameScreen& screen = f.world.ports().Get<IGameScreen>();
    EXPECT_EQ(screen.SceneState(), GameSceneState::OnGameplay);
    screen.LosePanel();
    EXPECT_EQ(screen.SceneState(), GameSceneState::OnResult);
    EXPECT_EQ(SaveLoadLevel::Instance().LevelProgressHard(), 0);  // a loss saves nothing
    screen.WinPanel({});
    EXPECT_EQ(SaveLoadLevel::Instance().LevelProgressHard(), 2);
    EXPECT_EQ(f.prefs.store().GetInt("Level_Hard_Progress", 0), 2);
    // The flow itself is what answers this port, so other code can read the level and mode without
    // knowing the class.
    EXPECT_EQ(&f.world.ports().Get<ILevelFlow>(), f.flow);
    EXPECT_EQ(f.world.ports().Get<ILevelFlow>().CurrentLevel(), 2);
    EXPECT_EQ(f.world.ports().Get<ILevelFlow>().CurrentMode(), GameMode::Hard);

    ASSERT_EQ(events.events.size(), 4u);
    EXPECT_EQ(events.events[0],
              (nlohmann::json{
                  {"event", "scene_loaded"}, {"scene", "H02"}, {"mode", "Hard"}, {"level", 2}}));
    // "Main" is in no list, so its event carries neither a mode nor a level.
    EXPECT_EQ(events.events[1], (nlohmann::json{{"event", "scene_loaded"}, {"scene", "Main"}}));
    EXPECT_EQ(events.events[3],
              (nlohmann::json{
                  {"event", "progress_saved"}, {"mode", "Hard"}, {"level", 2}, {"progress", 2}}));

    // The holder gone, nothing of it is left installed: the inert defaults answer.
    f.world.Destroy(f.flow->gameObject());
    // One tick, so that the destruction is carried out before the checks. `f.flow` must not be
    // used from here on.
    f.Run(0.02f);
    EXPECT_EQ(dynamic_cast<DataCollectScene*>(&f.world.ports().Get<ILevelFlow>()), nullptr);
    // The flow was in Hard, so Normal can only come from the inert default.
    EXPECT_EQ(f.world.ports().Get<ILevelFlow>().CurrentMode(), GameMode::Normal);
    EXPECT_EQ(f.world.ports().Get<IGameScreen>().SceneState(), GameSceneState::OnGameplay);
    EXPECT_EQ(DataCollectScene::Instance, nullptr);
}

TEST(LevelTranscript, AScenePlayedInTwoModesIsToldInTheModeBeingPlayed) {
    FlowFixture f;
    // Puts N02 in a second list after the fixture has loaded the catalogue. The file alone changes
    // nothing: the cache must be cleared first and the catalogue loaded again, in that order, or
    // the old list is read back.
    f.assets.WriteList("H", {"H01", "N02"});
    f.use->resources().ClearCache();
    PrepareLevels::Instance().Load(&f.use->resources());
    EventCapture events;
    engine::Connection transcript = ConnectLevelTranscript(f.world);
    f.flow->gameMode = GameMode::Hard;
    f.Open("N02");  // listed in Hard too: told as Hard's
    f.Open("N01");  // not in Hard: told as the first list's
    f.flow->gameMode = GameMode::Normal;
    f.Open("N02");
    // Guards the indexing in the helper below, which reads events 0 to 2.
    ASSERT_EQ(events.events.size(), 3u);
    auto told = [&](std::size_t i) {
        return events.events[i]["mode"].get<std::string>() + " " +
               std::to_string(events.events[i]["level"].get<int>());
    };
    // N02 is number 2 in both lists, so only the mode tells the first and third events apart.
    EXPECT_EQ(told(0), "Hard 2");
    EXPECT_EQ(told(1), "Normal 1");
    EXPECT_EQ(told(2), "Normal 2");
}
