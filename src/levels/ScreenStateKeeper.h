#pragma once
// The screen state and the result bookkeeping of the HUD, for runs without the HUD's panels
// (headless play, a build before the screens exist): the state follows PanelOnMainMenu and
// the results, a win saves the level's progress and turns the win celebration on as the
// HUD's win does, and ResetPanel turns it off. It draws no panel.
// The level flow installs it as a fallback IGameScreen, so a real HUD always takes precedence.
#include "src/common/ports/IGameScreen.h"

class ScreenStateKeeper : public IGameScreen::Inert {
  public:
    GameSceneState SceneState() const override { return state_; }
    /// Result shown: state OnResult, the current level's progress saved, the celebration on.
    void WinPanel(const std::vector<const engine::Object*>& stolenArt) override;
    /// The celebration off.
    void ResetPanel() override;
    void LosePanel() override { state_ = GameSceneState::OnResult; }
    void PanelOnMainMenu(bool onMainMenu) override {
        state_ = onMainMenu ? GameSceneState::OnMainMenu : GameSceneState::OnGameplay;
    }

  private:
    GameSceneState state_ = GameSceneState::OnGameplay;
};
