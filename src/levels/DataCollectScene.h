#pragma once
// The level flow: the mode being played, which level the current scene is, progress saved on
// a win, and the three scene changes (open a chosen level, go on to the next one, back to the
// level list "Main"). Lives on the persistent holder "DDOL", so the mode chosen in the menu is
// still known inside the level scene. It installs itself as the ILevelFlow port.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "src/levelplay/ports/ILevelFlow.h"
#include "src/levels/GameMode.h"
#include "src/levels/ScreenStateKeeper.h"

class SetCameraMatchScreen;

class DataCollectScene : public engine::Component, public ILevelFlow {
    ZORVIK_COMPONENT(DataCollectScene)
  public:
    /// The live level flow (the first one created), or null.
    static inline DataCollectScene* Instance = nullptr;
    /// The scene of the level list.
    static constexpr std::string_view kMainScene = "Main";
    /// Seconds the fade covers the view before a scene change (game time).
    static constexpr float kLeaveFadeSeconds = 0.5f;

    ~DataCollectScene() override;
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    /// The current scene's level was won (nothing is recorded for a level file).
    void SaveLevelProgress();
    /// Records `last` as the last level played in the current mode (not for a level file).
    void SaveLastPlaying(int last);
    /// Opens level `level` of the current mode; only while the level list is on screen.
    void LoadScene(int level);
    /// Routine: leave the level for the level list, behind the fade.
    engine::Routine GoToLevels();
    /// Routine: leave the level for the next one of the mode (level 1 after the last). A
    /// level file is not left: it is logged and stays.
    engine::Routine GoNextLevel();
    /// The active scene's level number in the current mode (1 when it is not in the list).
    int GetLevelOnScene() const;
    /// Highest level won in the current mode.
    int GetProgressLevel() const;
    /// Last level played in the current mode.
    int GetLastLevel() const;

    GameMode CurrentMode() const override { return gameMode; }
    int CurrentLevel() const override { return GetLevelOnScene(); }

    /// Set when leaving a level for the level list; the level list clears it.
    bool isGoToLevels = false;
    /// The camera fitter (editor value; on the same holder).
    SetCameraMatchScreen* setCameraMatchScreen = nullptr;
    /// The mode being played (set by the mode selection).
    GameMode gameMode = GameMode::Normal;
    /// The scene being played is a level file being written, not a catalogue level: its wins
    /// record no progress and the flow never moves on from it to a catalogue level.
    bool isLevelFile = false;

  private:
    std::string CurrentScene() const;
    /// Replaces the current scene by `name` at the end of the frame; false (and a log line)
    /// when no such scene exists.
    bool LoadSceneInPlace(const std::string& name);

    ScreenStateKeeper screenState_;
};
