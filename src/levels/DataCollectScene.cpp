#include "src/levels/DataCollectScene.h"

#include <array>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "src/common/GameEvents.h"
#include "src/common/JDebug.h"
#include "src/common/ports/IAdFacade.h"
#include "src/common/ports/IGameScreen.h"
#include "src/levels/ModeTable.h"
#include "src/levels/PrepareLevels.h"
#include "src/levels/SaveLoadLevel.h"
#include "src/levels/SetCameraMatchScreen.h"
#include "src/levels/ports/IAttemptRecord.h"
#include "src/levels/ports/ILevelSelection.h"

namespace {
// The authored names of "gameMode": None and every row of the mode table.
constexpr auto kModeNames = [] {
    std::array<engine::EnumName, ModeTable::kCount + 1> names{};
    names[0] = {"None", static_cast<int>(GameMode::None)};
    for (std::size_t i = 0; i < ModeTable::kCount; ++i) {
        const ModeRow& row = ModeTable::Rows()[i];
        names[i + 1] = {row.name.data(), static_cast<int>(row.mode)};
    }
    return names;
}();
}  // namespace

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
    KeepUntilDestroyed(world().ports().Install<ILevelFlow>(*this));
    // Without the HUD, the screen state and the save on a win are still needed.
    KeepUntilDestroyed(world().ports().InstallFallback<IGameScreen>(screenState_));
}

void DataCollectScene::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

std::string DataCollectScene::CurrentScene() const {
    return world().scenes().activeScene();
}

void DataCollectScene::SaveLevelProgress() {
    if (isLevelFile) {
        // A room being tried is not the catalogue's level 1 of its mode.
        GameEvents::Emit("progress_skipped", {{"mode", GameModeName(gameMode)},
                                              {"reason", "a level file is not in the catalogue"}});
        return;
    }
    int level = GetLevelOnScene();
    engine::SaveResult result = SaveLoadLevel::Instance().SaveLevel(level, gameMode, false);
    nlohmann::json fields = {
        {"mode", GameModeName(gameMode)}, {"level", level}, {"progress", GetProgressLevel()}};
    // Said only once the win is committed to the file; otherwise it waits in memory for the
    // next write or scene load, and the transcript says why.
    if (!result.saved) fields["reason"] = result.reason;
    GameEvents::Emit(result.saved ? "progress_saved" : "save_failed", std::move(fields));
}

void DataCollectScene::SaveLastPlaying(int last) {
    if (isLevelFile) return;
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
    if (!world().ports().Get<ILevelSelection>().IsLevelListOpen()) return;
    std::string scene;
    PrepareLevels::Instance().IsFindScene(level, gameMode, scene);
    if (scene.empty() || !world().scenes().SceneExists(scene)) {
        // A list naming a missing scene leaves the player on the level list.
        JDebug::SetErrorMessage("Level " + std::to_string(level) + " of " +
                                std::string(GameModeName(gameMode)) + " has no scene '" + scene +
                                "'");
        return;
    }
    isLevelFile = false;
    SaveLastPlaying(level);
    LoadSceneInPlace(scene);
    world().ports().Get<IGameScreen>().PanelOnMainMenu(false);
}

engine::Routine DataCollectScene::GoToLevels() {
    world().ports().Get<IAttemptRecord>().EndAttempt();
    world().ports().Get<IAdFacade>().OnLevelLeft();
    isGoToLevels = true;
    isLevelFile = false;  // the level list opens catalogue levels
    world().ports().Get<IGameScreen>().ResetFade();
    co_await engine::Wait{kLeaveFadeSeconds};
    world().ports().Get<IGameScreen>().FadingScreen();
    LoadSceneInPlace(std::string(kMainScene));
    world().ports().Get<IGameScreen>().PanelOnMainMenu(true);
}

engine::Routine DataCollectScene::GoNextLevel() {
    if (isLevelFile) {
        JDebug::SetWarningMessage("GoNextLevel: a level file has no next level; it stays");
        co_return;
    }
    world().ports().Get<IAttemptRecord>().EndAttempt();
    world().ports().Get<IAdFacade>().OnLevelLeft();
    world().ports().Get<IGameScreen>().ResetPanel();
    int level = GetLevelOnScene();
    std::string next;
    PrepareLevels::Instance().IsFindScene(level + 1, gameMode, next);
    SaveLastPlaying(level);
    world().ports().Get<IGameScreen>().ResetFade();
    co_await engine::Wait{kLeaveFadeSeconds};
    world().ports().Get<IGameScreen>().FadingScreen();
    if (LoadSceneInPlace(next)) {
        world().ports().Get<IGameScreen>().PanelOnMainMenu(false);
    } else {
        // No next scene to open (an empty or broken list): back to the level list.
        isGoToLevels = true;
        LoadSceneInPlace(std::string(kMainScene));
        world().ports().Get<IGameScreen>().PanelOnMainMenu(true);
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
