#pragma once
// The per-scene driver of a level: when the scene starts it makes sure the persistent objects
// exist, sets the screens up for play, fits the camera, starts the level and the attempt
// record, and checks whether a mode has just been unlocked; it feeds the attempt's time and
// restarts the level in place. In a scene without a level it does only the scene-independent
// part (persistent objects, canvas camera, unlock check).
#include "engine/core/Component.h"

class LevelController;

class GamePlayManager : public engine::Component {
    ZORVIK_COMPONENT(GamePlayManager)
  public:
    /// The current scene's manager, or null.
    static inline GamePlayManager* Instance = nullptr;
    /// Game seconds the fade covers the view before an in-place restart resets anything.
    static constexpr float kRestartCoverSeconds = 0.2f;
    /// Game seconds from the reset to the reveal.
    static constexpr float kRestartRevealSeconds = 1.f;

    ~GamePlayManager() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

    /// Restarts the current level in place behind the fade (replay, hint restart).
    void ResetSceneGame();

    /// The scene's level controller (null in scenes without a level; owned by the scene).
    LevelController* levelController = nullptr;
    /// This scene's level number in its mode.
    int level = 0;
    /// An in-place restart is finishing; the attempt's time is not counted meanwhile.
    bool isRestarting = false;

  private:
    void CheckUnlockMode();
    engine::Routine DelayShowInterAds();
    bool IsMenuOverLevel() const;
};
