#pragma once
// What the level flow asks of the screens, on top of what level play asks (IGameScreen): the
// HUD's panels and fade, the level list and the mode selection. The screens install their
// implementation as a world service (world.SetService<LevelScreens>(p), and the same object
// as IGameScreen). This base does nothing on screen: no fade picture (the flow's waits stay
// real), no level list open, no pop-up; the screen state stays OnGameplay.
#include "src/levelplay/seams/LevelplaySeams.h"
#include "src/levels/GameMode.h"

namespace engine {
class Camera;
}

class LevelScreens : public IGameScreen {
public:
    GameSceneState SceneState() const override { return GameSceneState::OnGameplay; }
    void WinPanel() override {}
    void LosePanel() override {}
    void HideUIMenuOnGameplay(bool hide) override {}

    /// Closes the result box and the HUD's pop-ups.
    virtual void ResetPanel() {}
    /// Screen state OnMainMenu (true) or OnGameplay (false).
    virtual void PanelOnMainMenu(bool onMainMenu) {}
    /// Shows `level` as the level being played.
    virtual void SetLevelScene(int level) {}
    /// The pop-up inviting the player to try a mode just unlocked.
    virtual void OpenUnlockLevel() {}
    /// The fade screen covers the view.
    virtual void ResetFade() {}
    /// The fade screen reveals the view.
    virtual void FadingScreen() {}
    /// The level list is on screen (a level card may open a level).
    virtual bool IsLevelListOpen() const { return false; }
    /// The mode selection's note that `mode` is now open.
    virtual void OpenPanelUnlocked(GameMode mode) {}
    /// The screen canvas draws with `camera` (the scene's main camera; may be null).
    virtual void SetRenderCamera(engine::Camera* camera) {}

    /// The installed screens of `world`, or an inert instance of this base.
    static LevelScreens& Of(const engine::World& world);
};
