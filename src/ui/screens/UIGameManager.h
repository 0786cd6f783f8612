#pragma once
// The main canvas's entry point: it keeps the screen state (menu, gameplay, result), switches
// the HUD between the menu and the gameplay layouts, and takes the level's win and loss. It is
// the IGameScreen port. One per process: a second copy destroys its own object. The screen
// state changes are reported in the run transcript ("screen_state").
//
// Scene JSON fields: uiPanel (an object carrying the UIPanel), uiUnlockMode (the mode-unlock
// pop-up; may be empty).
#include "engine/core/Component.h"
#include "src/common/ports/IGameScreen.h"

class UIPanel;
class UIUnlockMode;

class UIGameManager : public engine::Component, public IGameScreen {
    ZORVIK_COMPONENT(UIGameManager)
  public:
    /// The live main canvas's manager (the first one made), or null.
    static inline UIGameManager* Instance = nullptr;

    ~UIGameManager() override;
    void Reflect(engine::FieldVisitor& v) override;
    /// Installs the port and lays the HUD out for the menu.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    GameSceneState SceneState() const override { return gameSceneState_; }
    /// The booster bar away, state OnResult, the win shown with the loot stolen. A second
    /// result of the same attempt (before the next ResetPanel or layout) is ignored.
    void WinPanel(const std::vector<const engine::Object*>& stolenArt) override;
    /// The booster bar away, state OnResult, the loss shown; ignored like WinPanel.
    void LosePanel() override;
    /// During play only: fades the top menu box and the booster bar out (true) or in.
    void HideUIMenuOnGameplay(bool hide) override;
    /// The win celebration off, the result box and the mode-unlock pop-up closed.
    void ResetPanel() override;
    /// The menu layout (true) or the gameplay layout.
    void PanelOnMainMenu(bool onMainMenu) override;
    void SetLevelScene(int level) override;
    /// Closes the result box and opens the mode-unlock pop-up.
    void OpenUnlockLevel() override;
    void ResetFade() override;
    void FadingScreen() override;
    /// The canvas draws in window pixels over every camera: nothing to bind.
    void SetRenderCamera(engine::Camera*) override {}

    UIPanel* uiPanel = nullptr;
    UIUnlockMode* uiUnlockMode = nullptr;

  private:
    void SetState(GameSceneState state);
    bool ResultAlreadyShown(const char* what) const;

    GameSceneState gameSceneState_ = GameSceneState::OnMainMenu;
};
