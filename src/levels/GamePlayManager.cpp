#include "src/levels/GamePlayManager.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "src/common/JDebug.h"
#include "src/common/ports/IBoosterBar.h"
#include "src/common/ports/IBoosterState.h"
#include "src/common/ports/IGameScreen.h"
#include "src/common/ports/ILevelSounds.h"
#include "src/common/ports/IMenuState.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/hand/J_TestPointer.h"
#include "src/levelplay/rope/RopeManager.h"
#include "src/levels/DataCollectScene.h"
#include "src/levels/ModeUnlockManager.h"
#include "src/levels/PersistentObjects.h"
#include "src/levels/PrepareLevels.h"
#include "src/levels/SetCameraMatchScreen.h"
#include "src/levels/ports/IAttemptRecord.h"

namespace {

GameMode CurrentMode() {
    return DataCollectScene::Instance ? DataCollectScene::Instance->gameMode : GameMode::Normal;
}

SetCameraMatchScreen* CameraFitter() {
    return DataCollectScene::Instance ? DataCollectScene::Instance->setCameraMatchScreen : nullptr;
}

}  // namespace

GamePlayManager::~GamePlayManager() {
    if (Instance == this) Instance = nullptr;
}

void GamePlayManager::Awake() {
    Instance = this;
    levelController = world().FindObjectOfType<LevelController>(true);
}

void GamePlayManager::Start() {
    bool madeHolder = PersistentObjects::Ensure(world());
    auto* flow = DataCollectScene::Instance;
    if (madeHolder && flow) {
        // Started straight into a scene, with no mode chosen in the menu: the scene's own list
        // tells the mode.
        flow->gameMode = PrepareLevels::Instance().CheckGameMode(world().scenes().activeScene());
    }
    const engine::Ports& ports = world().ports();
    IGameScreen& screens = ports.Get<IGameScreen>();
    if (levelController) {
        level = flow ? flow->GetLevelOnScene() : 1;
        screens.ResetPanel();
        screens.PanelOnMainMenu(false);
        screens.SetLevelScene(level);
        if (auto* fit = CameraFitter()) fit->SetCameraSize();
        ports.Get<ILevelSounds>().ResetLevelSounds();
        if (J_TestPointer::Instance) J_TestPointer::Instance->ResetBubble();
        levelController->Init();
        ports.Get<IBoosterState>().InitBoosterObjCollector();
        ports.Get<IAttemptRecord>().BeginAttempt(CurrentMode(), level);
    }
    if (auto* fit = CameraFitter()) fit->SetRenderCam();
    if (auto* unlock = ModeUnlockManager::instance) unlock->CheckUnlockModes();
    CheckUnlockMode();
}

void GamePlayManager::CheckUnlockMode() {
    auto* unlock = ModeUnlockManager::instance;
    if (!unlock) {
        JDebug::SetWarningMessage("UnlockMode: no mode-unlock manager");
        return;
    }
    GameMode next = unlock->GetNextMode();
    bool unlocked = unlock->IsUnlockMode(next);
    bool changed = unlock->IsValueChangeSave(next);
    JDebug::SetMessage("UnlockMode [" + std::string(GameModeName(next)) + "] " +
                       (unlocked ? "True" : "False") + " , " + (changed ? "True" : "False"));
    if (unlocked && changed) world().ports().Get<IGameScreen>().OpenUnlockLevel();
}

bool GamePlayManager::IsMenuOverLevel() const {
    return world().ports().Get<IMenuState>().IsMenuOverLevel();
}

void GamePlayManager::Update() {
    if (isRestarting || IsMenuOverLevel()) return;
    world().ports().Get<IAttemptRecord>().TickAttempt(world().time.deltaTime());
}

void GamePlayManager::OnApplicationPause(bool paused) {
    if (paused) world().ports().Get<IAttemptRecord>().SaveAttempt();
}

void GamePlayManager::OnApplicationFocus(bool focused) {
    if (!focused) world().ports().Get<IAttemptRecord>().SaveAttempt();
}

void GamePlayManager::OnDestroy() {
    world().ports().Get<IAttemptRecord>().EndAttempt();
    if (Instance == this) Instance = nullptr;
}

void GamePlayManager::ResetSceneGame() {
    if (!levelController) {
        JDebug::SetWarningMessage("ResetSceneGame: this scene has no level");
        return;
    }
    world().ports().Get<IAttemptRecord>().EndAttempt();
    StartRoutine(DelayShowInterAds());
}

engine::Routine GamePlayManager::DelayShowInterAds() {
    world().ports().Get<IGameScreen>().ResetFade();
    co_await engine::Wait{kRestartCoverSeconds};
    const engine::Ports& ports = world().ports();
    IGameScreen& screens = ports.Get<IGameScreen>();
    screens.ResetPanel();
    screens.PanelOnMainMenu(false);
    screens.SetLevelScene(level);
    if (RopeManager::Instance) RopeManager::Instance->ResetRope();
    levelController->Init();
    if (J_TestPointer::Instance) J_TestPointer::Instance->ResetBubble();
    ports.Get<ILevelSounds>().ResetLevelSounds();
    ports.Get<IBoosterBar>().ShowBoosterBox(true, false);
    ports.Get<IBoosterState>().ResetBoosterOnResetScene();
    ports.Get<IAttemptRecord>().BeginAttempt(CurrentMode(), level);
    isRestarting = true;
    co_await engine::Wait{kRestartRevealSeconds};
    isRestarting = false;
    world().ports().Get<IGameScreen>().FadingScreen();
}
