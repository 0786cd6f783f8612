#include "src/levels/GamePlayManager.h"

#include "engine/core/SceneManager.h"
#include "src/common/JDebug.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/hand/J_TestPointer.h"
#include "src/levelplay/rope/RopeManager.h"
#include "src/levelplay/seams/LevelplaySeams.h"
#include "src/levels/DataCollectScene.h"
#include "src/levels/ModeUnlockManager.h"
#include "src/levels/PersistentObjects.h"
#include "src/levels/PrepareLevels.h"
#include "src/levels/SetCameraMatchScreen.h"
#include "src/levels/seams/LevelScreens.h"
#include "src/levels/seams/LevelServices.h"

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
    LevelScreens& screens = LevelScreens::Of(world());
    LevelServices& services = LevelServices::Of(world());
    if (levelController) {
        level = flow ? flow->GetLevelOnScene() : 1;
        screens.ResetPanel();
        screens.PanelOnMainMenu(false);
        screens.SetLevelScene(level);
        if (auto* fit = CameraFitter()) fit->SetCameraSize();
        services.ResetLevelSounds();
        if (J_TestPointer::Instance) J_TestPointer::Instance->ResetBubble();
        levelController->Init();
        services.InitBoosterObjCollector();
        services.BeginAttempt(CurrentMode(), level);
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
    if (unlocked && changed) LevelScreens::Of(world()).OpenUnlockLevel();
}

bool GamePlayManager::IsMenuOverLevel() const {
    return Seams::IsMenuOverLevel(world());
}

void GamePlayManager::Update() {
    if (isRestarting || IsMenuOverLevel()) return;
    LevelServices::Of(world()).TickAttempt(world().time.deltaTime());
}

void GamePlayManager::OnApplicationPause(bool paused) {
    if (paused) LevelServices::Of(world()).SaveAttempt();
}

void GamePlayManager::OnApplicationFocus(bool focused) {
    if (!focused) LevelServices::Of(world()).SaveAttempt();
}

void GamePlayManager::OnDestroy() {
    LevelServices::Of(world()).EndAttempt();
    if (Instance == this) Instance = nullptr;
}

void GamePlayManager::ResetSceneGame() {
    if (!levelController) {
        JDebug::SetWarningMessage("ResetSceneGame: this scene has no level");
        return;
    }
    LevelServices::Of(world()).EndAttempt();
    StartRoutine(DelayShowInterAds());
}

engine::Routine GamePlayManager::DelayShowInterAds() {
    LevelScreens::Of(world()).ResetFade();
    co_await engine::Wait{kRestartCoverSeconds};
    LevelScreens& screens = LevelScreens::Of(world());
    LevelServices& services = LevelServices::Of(world());
    screens.ResetPanel();
    screens.PanelOnMainMenu(false);
    screens.SetLevelScene(level);
    if (RopeManager::Instance) RopeManager::Instance->ResetRope();
    levelController->Init();
    if (J_TestPointer::Instance) J_TestPointer::Instance->ResetBubble();
    services.ResetLevelSounds();
    Seams::ShowBoosterBox(world(), true, false);
    services.ResetBoosterOnResetScene();
    services.BeginAttempt(CurrentMode(), level);
    isRestarting = true;
    co_await engine::Wait{kRestartRevealSeconds};
    isRestarting = false;
    LevelScreens::Of(world()).FadingScreen();
}
