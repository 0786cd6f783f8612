#include "src/levels/DataCollectScene.h"

#include "engine/core/SceneManager.h"
#include "src/common/GameEvents.h"
#include "src/common/JDebug.h"
#include "src/levels/PrepareLevels.h"
#include "src/levels/SaveLoadLevel.h"
#include "src/levels/SetCameraMatchScreen.h"
#include "src/levels/seams/LevelServices.h"

namespace {
constexpr engine::EnumName kModeNames[] = {
    {"None", -1}, {"Normal", 0}, {"Hard", 1}, {"Expert", 2}, {"LargeMap", 3}};
}

DataCollectScene::~DataCollectScene() {
    if (Instance == this) Instance = nullptr;
}

void DataCollectScene::Reflect(engine::FieldVisitor& v) {
    v.Ref("SetCameraMatchScreen", setCameraMatchScreen);
    v.Enum("gameMode", gameMode, kModeNames);
}

void DataCollectScene::Awake() {
    isGoToLevels = false;
    if (Instance) return;  // a second holder is on its way out
    Instance = this;
    world().SetService<ILevelFlow>(this);
    // Without the HUD, the screen state and the save on a win are still needed.
    if (!world().Service<IGameScreen>() && !world().Service<LevelScreens>()) {
        world().SetService<IGameScreen>(&_screenState);
        world().SetService<LevelScreens>(&_screenState);
        _ownsScreenState = true;
    }
}

void DataCollectScene::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    if (world().Service<ILevelFlow>() == this) world().SetService<ILevelFlow>(nullptr);
    if (_ownsScreenState) {
        if (world().Service<IGameScreen>() == &_screenState)
            world().SetService<IGameScreen>(nullptr);
        if (world().Service<LevelScreens>() == &_screenState)
            world().SetService<LevelScreens>(nullptr);
    }
}

std::string DataCollectScene::CurrentScene() const {
    return world().scenes().activeScene();
}

void DataCollectScene::SaveLevelProgress() {
    int level = GetLevelOnScene();
    SaveLoadLevel::Instance().SaveLevel(level, gameMode, false);
    GameEvents::Emit(
        "progress_saved",
        {{"mode", GameModeName(gameMode)}, {"level", level}, {"progress", GetProgressLevel()}});
}

void DataCollectScene::SaveLastPlaying(int last) {
    SaveLoadLevel::Instance().SaveLevel(last, gameMode, true);
}

bool DataCollectScene::LoadSceneInPlace(const std::string& name) {
    if (name.empty() || !world().scenes().SceneExists(name)) {
        JDebug::SetErrorMessage("Scene not found: '" + name + "' (" +
                                std::string(GameModeName(gameMode)) + ")");
        return false;
    }
    world().scenes().LoadScene(name);
    return true;
}

void DataCollectScene::LoadScene(int level) {
    if (!LevelScreens::Of(world()).IsLevelListOpen()) return;
    std::string scene;
    PrepareLevels::Instance().IsFindScene(level, gameMode, scene);
    if (scene.empty() || !world().scenes().SceneExists(scene)) {
        // A list naming a missing scene leaves the player on the level list.
        JDebug::SetErrorMessage("Level " + std::to_string(level) + " of " +
                                std::string(GameModeName(gameMode)) + " has no scene '" + scene +
                                "'");
        return;
    }
    SaveLastPlaying(level);
    LoadSceneInPlace(scene);
    LevelScreens::Of(world()).PanelOnMainMenu(false);
}

engine::Routine DataCollectScene::GoToLevels() {
    LevelServices::Of(world()).EndAttempt();
    LevelServices::Of(world()).OnLevelLeft();
    isGoToLevels = true;
    LevelScreens::Of(world()).ResetFade();
    co_await engine::Wait{kLeaveFadeSeconds};
    LevelScreens::Of(world()).FadingScreen();
    LoadSceneInPlace(std::string(kMainScene));
    LevelScreens::Of(world()).PanelOnMainMenu(true);
}

engine::Routine DataCollectScene::GoNextLevel() {
    LevelServices::Of(world()).EndAttempt();
    LevelServices::Of(world()).OnLevelLeft();
    LevelScreens::Of(world()).ResetPanel();
    int level = GetLevelOnScene();
    std::string next;
    PrepareLevels::Instance().IsFindScene(level + 1, gameMode, next);
    SaveLastPlaying(level);
    LevelScreens::Of(world()).ResetFade();
    co_await engine::Wait{kLeaveFadeSeconds};
    LevelScreens::Of(world()).FadingScreen();
    if (LoadSceneInPlace(next)) {
        LevelScreens::Of(world()).PanelOnMainMenu(false);
    } else {
        // No next scene to open (an empty or broken list): back to the level list.
        isGoToLevels = true;
        LoadSceneInPlace(std::string(kMainScene));
        LevelScreens::Of(world()).PanelOnMainMenu(true);
    }
}

int DataCollectScene::GetLevelOnScene() const {
    return PrepareLevels::Instance().GetLevelBySceneName(CurrentScene(), gameMode);
}

int DataCollectScene::GetProgressLevel() const {
    return SaveLoadLevel::Instance().Mode(gameMode).LevelProgress();
}

int DataCollectScene::GetLastLevel() const {
    return SaveLoadLevel::Instance().Mode(gameMode).LevelLastPlay();
}
