// The gameplay manager in real scenes run by the headless runtime: persistent objects made on
// demand, the camera fitted to the screen, the attempt record, the unlock check and the
// in-place restart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "src/common/GameResources.h"
#include "src/common/ports/IGameScreen.h"
#include "src/common/ports/IMenuState.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/LevelplayComponents.h"
#include "src/levels/DataCollectScene.h"
#include "src/levels/GamePlayManager.h"
#include "src/levels/LevelsComponents.h"
#include "src/levels/ModeUnlockManager.h"
#include "src/levels/PrepareLevels.h"
#include "src/levels/SaveLoadLevel.h"
#include "src/levels/SetCameraMatchScreen.h"
#include "src/levels/VersionControl.h"
#include "src/levels/ports/IAttemptRecord.h"
#include "src/shell/GameSetup.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Runs small fixture scenes in a headless runtime and checks what the level flow asks of its
// ports, and when. FlowRun copies the fixtures into a temporary folder, starts the game there and
// installs one Recorder as the HUD, the attempt record and the menu state. The Recorder stamps the
// calls it notes with game time, so tests can compare moments as well as counts. A test opens a
// scene, steps frames with Run, then reads the Recorder, the singletons and the world.
struct Call {
    std::string what;
    double t;
};

/// The HUD, the attempt record and the menus, writing down what the level flow asked, with
/// the game time.
class Recorder : public IGameScreen::Inert, public IAttemptRecord::Inert, public IMenuState::Inert {
  public:
    explicit Recorder(engine::World& w) : w_(w) {}
    std::vector<Call> calls;
    engine::Camera* renderCamera = nullptr;
    double ticked = 0;
    // Set by a test to stand for an open menu; the spinner is reported closed throughout.
    bool shopOpen = false;

    void ResetPanel() override { Note("ResetPanel"); }
    void PanelOnMainMenu(bool m) override { Note(m ? "OnMainMenu" : "OnGameplay"); }
    void SetLevelScene(int level) override { Note("SetLevelScene " + std::to_string(level)); }
    void OpenUnlockLevel() override { Note("OpenUnlockLevel"); }
    void ResetFade() override { Note("ResetFade"); }
    void FadingScreen() override { Note("FadingScreen"); }
    void SetRenderCamera(engine::Camera* c) override { renderCamera = c; }
    void BeginAttempt(GameMode m, int level) override {
        Note("Begin " + std::string(GameModeName(m)) + " " + std::to_string(level));
    }
    // Ticks are summed and leave no entry in `calls`, so a test measures played time by comparing
    // `ticked` before and after a stretch.
    void TickAttempt(float s) override { ticked += s; }
    void EndAttempt() override { Note("End"); }
    bool IsShopOpen() const override { return shopOpen; }
    bool IsSpinnerOpen() const override { return false; }

    /// Game time of the first call named `what` at or after `from`, or -1.
    double TimeOf(const std::string& what, double from = 0) const {
        // Calls are appended as they happen, so the first match is the earliest. Since -1 lies
        // below any game time, a test checks that something has not happened yet with TimeOf(...)
        // < 0.
        for (auto& c : calls)
            if (c.what == what && c.t >= from - 1e-9) return c.t;
        return -1;
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& c : calls) n += c.what == what;
        return n;
    }

  private:
    void Note(std::string what) { calls.push_back({std::move(what), w_.time.time()}); }
    engine::World& w_;
};

/// A headless runtime on the flow fixtures plus the shipped persistent templates.
class FlowRun {
  public:
    explicit FlowRun(int width = 540, int height = 960, bool withTemplates = true) {
        // The last argument 0 keeps a driver that the environment already names; the dummy one is
        // only the default.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        fs::copy(fs::path(ZORVIK_SOURCE_DIR) / "tests/scenes/data/flow", dir_ / "assets",
                 fs::copy_options::recursive);
        for (const char* t : {"DDOL.json", "Sound Control.json"})
            if (withTemplates)
                fs::copy_file(fs::path(ZORVIK_SOURCE_DIR) / "assets/resources" / t,
                              dir_ / "assets/resources" / t);
        engine::RuntimeOptions o;
        o.headless = true;
        o.dataDir = (dir_ / "data").string();
        o.assetsRoot = (dir_ / "assets").string();
        o.width = width;
        o.height = height;
        rt = std::make_unique<engine::Runtime>(o);
        std::string err;
        EXPECT_TRUE(rt->Init(err)) << err;
        InstallGame(*rt);
        // The Recorder keeps a reference to the runtime's world for its time stamps, so it can
        // only be built once the runtime exists.
        rec = std::make_unique<Recorder>(rt->world());
        engine::Ports& p = rt->world().ports();
        ports.push_back(p.Install<IGameScreen>(*rec));
        ports.push_back(p.Install<IAttemptRecord>(*rec));
        ports.push_back(p.Install<IMenuState>(*rec));
    }
    ~FlowRun() {
        // The runtime is torn down first, while `rec` and `ports` are still alive, because members
        // are destroyed only after this body. A port called during teardown therefore still
        // reaches a living Recorder.
        rt.reset();
        UninstallGame();
    }
    /// Loads `scene` and runs its first frame.
    void Open(const std::string& scene) {
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(rt->world().scenes().LoadSceneNow(scene));
        rt->StepHeadless();
    }
    void Run(double seconds) {
        // Seconds become frames at 60 a second. Adding 0.5 rounds to the nearest frame, so 0.15
        // gives 9 and a product a hair under a whole number loses none.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) rt->StepHeadless();
    }
    double Now() { return rt->world().time.time(); }
    int CountNamed(const std::string& name) {
        int n = 0;
        for (auto& o : rt->world().objects()) n += !o->IsDestroyed() && o->name() == name;
        return n;
    }

  private:
    // First member: the folder outlives the runtime that writes into it.
    test_support::TempDir dir_;

  public:
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<Recorder> rec;
    std::vector<engine::Connection> ports;
};

}  // namespace

TEST(FlowGameplay, SceneWithoutALevelDoesOnlyTheSceneIndependentPart) {
    FlowRun run;
    engine::PlayerPrefs::SetInt("Level_Progress", 24);
    // The progress was written straight to the store, so SaveLoadLevel has to read it again before
    // the scene's unlock check uses it.
    SaveLoadLevel::Instance().Reload();
    run.Open("Menu");

    engine::Object* holder = run.rt->world().FindByName("DDOL");
    engine::Object* sound = run.rt->world().FindByName("Sound Control");
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(holder->persistent() && sound->persistent());
    ASSERT_NE(DataCollectScene::Instance, nullptr);
    EXPECT_EQ(DataCollectScene::Instance->setCameraMatchScreen,
              holder->GetComponent<SetCameraMatchScreen>());
    EXPECT_EQ(run.rec->renderCamera, engine::Camera::main(run.rt->world()));
    // Hard opened by the check, and the pop-up invites the player to try it.
    ASSERT_NE(ModeUnlockManager::instance, nullptr);
    EXPECT_TRUE(ModeUnlockManager::instance->IsUnlockedHard());
    EXPECT_EQ(run.rec->Count("OpenUnlockLevel"), 1);
    // No level: no panels, no attempt.
    EXPECT_EQ(run.rec->Count("ResetPanel"), 0);
    EXPECT_EQ(run.rec->Count("Begin Normal 1"), 0);

    // The next scene finds them and makes no second copy.
    run.Open("Level_A");
    // Open runs a single frame; six more give a late second copy the time to appear.
    run.Run(0.1);
    EXPECT_EQ(run.CountNamed("DDOL"), 1);
    EXPECT_EQ(run.CountNamed("Sound Control"), 1);
    EXPECT_EQ(run.rec->Count("Begin Normal 1"), 1);
}

TEST(FlowGameplay, LevelStartFitsTheCameraToTheScreenAndTheMode) {
    // The size depends on screen and mode together: Big_A gets 27 on the tall phone but 10.7 on
    // the tablet, and the same tall phone gets 13 for a Normal level.
    struct Case {
        const char* what;
        int w, h;
        const char* scene;
        float size;
        const char* begin;
    } cases[] = {
        {"9:19.5 phone, Normal", 540, 1170, "Level_B", 13.f, "Begin Normal 2"},
        {"9:19.5 phone, Large Map", 540, 1170, "Big_A", 27.f, "Begin LargeMap 1"},
        {"3:4 tablet", 720, 960, "Big_A", 10.7f, "Begin LargeMap 1"},
        {"9:16 phone", 540, 960, "Level_A", 10.7f, "Begin Normal 1"},
    };
    for (const auto& k : cases) {
        // The screen size is fixed when the runtime is built, so each case needs a run of its own.
        FlowRun run(k.w, k.h);
        run.Open(k.scene);
        engine::Camera* cam = engine::Camera::main(run.rt->world());
        ASSERT_NE(cam, nullptr);
        EXPECT_FLOAT_EQ(cam->orthographicSize, k.size) << k.what;
        EXPECT_EQ(run.rec->Count(k.begin), 1) << k.what;
        ASSERT_NE(GamePlayManager::Instance, nullptr);
        EXPECT_NE(GamePlayManager::Instance->levelController, nullptr);
        EXPECT_TRUE(GamePlayManager::Instance->levelController->IsInitialised()) << k.what;
        // The very first call noted must be the panel reset, which puts it ahead of the attempt's
        // start.
        EXPECT_EQ(run.rec->calls.front().what, "ResetPanel") << k.what;
    }
}

// Counted from t0, the attempt ends and the cover starts at 0, the reset comes at about 0.2 s and
// the reveal at about 1.2 s. The runs below stop at 0.15, 0.25, 1.05 and 1.30 s, just before and
// just after each of the two later steps.
TEST(FlowGameplay, RestartCoversBeforeResettingAndRevealsASecondLater) {
    FlowRun run;
    run.Open("Level_B");
    run.Run(0.5);
    double before = run.rec->ticked;
    // Shows that the attempt clock was running before the restart, so the later check that it
    // stands still means something.
    EXPECT_GT(before, 0.4);

    const double t0 = run.Now();
    GamePlayManager::Instance->ResetSceneGame();
    // Exact equality holds because both calls are made inside ResetSceneGame, before another frame
    // moves the clock.
    EXPECT_EQ(run.rec->TimeOf("End", t0), t0);
    EXPECT_EQ(run.rec->TimeOf("ResetFade", t0), t0);
    run.Run(0.15);
    EXPECT_LT(run.rec->TimeOf("ResetPanel", t0), 0) << "reset while the cover is coming up";
    // The flag covers the stretch from the reset to the reveal, not the time in which the cover
    // comes up.
    EXPECT_FALSE(GamePlayManager::Instance->isRestarting);
    run.Run(0.1);
    double reset = run.rec->TimeOf("ResetPanel", t0);
    EXPECT_NEAR(reset - t0, 0.2, 0.02);
    // The same stamp as the panel reset: the new attempt and the HUD's level number belong to the
    // same frame.
    EXPECT_EQ(run.rec->TimeOf("Begin Normal 2", t0), reset);
    EXPECT_EQ(run.rec->TimeOf("SetLevelScene 2", t0), reset);
    EXPECT_TRUE(GamePlayManager::Instance->isRestarting);

    double during = run.rec->ticked;
    run.Run(0.8);
    EXPECT_TRUE(GamePlayManager::Instance->isRestarting);
    EXPECT_LT(run.rec->TimeOf("FadingScreen", t0), 0);
    EXPECT_DOUBLE_EQ(run.rec->ticked, during) << "restart time counted as play";
    run.Run(0.25);
    EXPECT_NEAR(run.rec->TimeOf("FadingScreen", t0) - reset, 1.0, 0.02);
    EXPECT_FALSE(GamePlayManager::Instance->isRestarting);
    EXPECT_GT(run.rec->ticked, during);
}

TEST(FlowGameplay, AttemptTimeStopsUnderMenusAndTheAttemptEndsWithTheScene) {
    FlowRun run;
    run.Open("Level_A");
    run.rec->shopOpen = true;
    double before = run.rec->ticked;
    run.Run(0.5);
    EXPECT_DOUBLE_EQ(run.rec->ticked, before);
    run.rec->shopOpen = false;
    run.Run(0.5);
    // The margin of 0.03 s leaves room for one frame (about 0.017 s) more or less.
    EXPECT_NEAR(run.rec->ticked - before, 0.5, 0.03);

    // Counted beforehand, so that only the end caused by leaving this scene is measured.
    int ended = run.rec->Count("End");
    run.Open("Level_B");
    EXPECT_EQ(run.rec->Count("End"), ended + 1);
    EXPECT_EQ(run.rec->Count("Begin Normal 2"), 1);

    // A restart asked of a scene without a level does nothing.
    run.Open("Menu");
    int fades = run.rec->Count("ResetFade");
    GamePlayManager::Instance->ResetSceneGame();
    // Longer than a whole restart (about 1.2 s), so a delayed one would show up as well.
    run.Run(1.5);
    EXPECT_EQ(run.rec->Count("ResetFade"), fades);
}

TEST(FlowGameplay, MissingTemplatesAreLoggedAndTheLevelStillStarts) {
    // Without the template files there is no DDOL holder, and so neither of the two singletons
    // checked below.
    FlowRun run(540, 1170, /*withTemplates=*/false);
    run.Open("Level_B");
    EXPECT_EQ(DataCollectScene::Instance, nullptr);
    EXPECT_EQ(ModeUnlockManager::instance, nullptr);
    ASSERT_NE(GamePlayManager::Instance, nullptr);
    EXPECT_TRUE(GamePlayManager::Instance->levelController->IsInitialised());
    EXPECT_EQ(run.rec->Count("Begin Normal 1"), 1);  // no level flow: level 1 of Normal
    // With the holder, Level_B on this same 540 by 1170 screen gets 13; here nothing fits the
    // camera to the screen.
    EXPECT_FLOAT_EQ(engine::Camera::main(run.rt->world())->orthographicSize, 10.7f);
    GamePlayManager::Instance->ResetSceneGame();
    // Enough for the reset at 0.2 s and the reveal a second later, so the restart works without
    // the holder too.
    run.Run(1.3);
    EXPECT_EQ(run.rec->Count("FadingScreen"), 1);
}

TEST(FlowGameplay, AModeUnlockedWhileTheHolderIsMadeStaysFlaggedForItsButton) {
    // The holder is made by whichever scene starts first; the unlock manager's own start must
    // not undo the scene's unlock check.
    for (const char* scene : {"Menu", "Level_A"}) {
        // A fresh run for each scene, so that the scene named here is the one that makes the
        // holder.
        FlowRun run;
        engine::PlayerPrefs::SetInt("Level_Progress", 24);
        SaveLoadLevel::Instance().Reload();
        run.Open(scene);
        run.Run(0.1);
        ASSERT_NE(ModeUnlockManager::instance, nullptr) << scene;
        EXPECT_TRUE(ModeUnlockManager::instance->IsUnlockedHard()) << scene;
        // Being unlocked and being flagged are separate: the first says the mode is open, the
        // second that its button has yet to show the change.
        EXPECT_TRUE(ModeUnlockManager::instance->IsValueChangeSave(GameMode::Hard)) << scene;
        EXPECT_EQ(run.rec->Count("OpenUnlockLevel"), 1) << scene;
        // The flag lasts until the mode button shows it, across scene changes.
        run.Open("Level_B");
        EXPECT_TRUE(ModeUnlockManager::instance->IsValueChangeSave(GameMode::Hard)) << scene;
    }
}
