#pragma once
// Port of the in-game HUD and result screen, installed by the screens. Shared ports (called by
// level play and the level flow) live here; level play's own in src/levelplay/ports, the level
// flow's in src/levels/ports. Not installed: the state stays OnGameplay and nothing is shown
// (the flow's fade waits stay real).
#include <vector>

#include "src/common/SharedTypes.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

class IGameScreen {
  public:
    class Inert;
    virtual ~IGameScreen() = default;

    /// The main canvas's state (menu, gameplay, result).
    virtual GameSceneState SceneState() const = 0;
    /// Shows the win result with the drawings of the loot stolen (objects of the level, read
    /// at once and not kept; none: the box's own loot bag).
    virtual void WinPanel(const std::vector<const engine::Object*>& stolenArt) = 0;
    /// Shows the lose result.
    virtual void LosePanel() = 0;
    /// Hides (true) or shows (false) the top menu while the player drags.
    virtual void HideUIMenuOnGameplay(bool hide) = 0;
    /// Closes the result box and the HUD's pop-ups.
    virtual void ResetPanel() = 0;
    /// Screen state OnMainMenu (true) or OnGameplay (false).
    virtual void PanelOnMainMenu(bool onMainMenu) = 0;
    /// Shows `level` as the level being played.
    virtual void SetLevelScene(int level) = 0;
    /// The pop-up inviting the player to try a mode just unlocked.
    virtual void OpenUnlockLevel() = 0;
    /// The fade screen covers the view.
    virtual void ResetFade() = 0;
    /// The fade screen reveals the view.
    virtual void FadingScreen() = 0;
    /// The screen canvas draws with `camera` (the scene's main camera; not owned, may be null).
    virtual void SetRenderCamera(engine::Camera* camera) = 0;
};

class IGameScreen::Inert : public IGameScreen {
  public:
    GameSceneState SceneState() const override { return GameSceneState::OnGameplay; }
    void WinPanel(const std::vector<const engine::Object*>&) override {}
    void LosePanel() override {}
    void HideUIMenuOnGameplay(bool) override {}
    void ResetPanel() override {}
    void PanelOnMainMenu(bool) override {}
    void SetLevelScene(int) override {}
    void OpenUnlockLevel() override {}
    void ResetFade() override {}
    void FadingScreen() override {}
    void SetRenderCamera(engine::Camera*) override {}
};
