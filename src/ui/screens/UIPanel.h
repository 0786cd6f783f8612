#pragma once
// The HUD of a level: the top menu box (the level-select button, the level caption and the
// slot the coin balance goes in), the result box, and the fade at level start. It switches
// between the menu layout (all of it hidden) and the gameplay layout, and fades the top menu
// out while the player drags (it stops taking touches at once) and back in when the finger
// lifts.
//
// Scene JSON fields: panel, bg, winPanel, losePanel (the result overlay's objects that
// ClosePanel hides), levelText (the caption's Text), levelPanel (the caption box),
// fadeScreen (a UIFadeScreen), selectLevelBtn2 (a CustomButton), uiGameplayResult_,
// topMenuOnGameplay (the top menu box's CanvasGroup), uiMainGameplay (the gameplay HUD root).
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "src/common/SharedTypes.h"

namespace engine {
class CanvasGroup;
class Image;
class Object;
class RectTransform;
class Text;
}  // namespace engine
class CustomButton;
class UIFadeScreen;
class UIGameplayResult;

class UIPanel : public engine::Component {
    ZORVIK_COMPONENT(UIPanel)
  public:
    /// Seconds the top menu box fades out or in.
    static constexpr float kTopMenuFadeSeconds = 0.5f;

    void Reflect(engine::FieldVisitor& v) override;

    /// Wires the result box's buttons and the top menu's.
    void InitBTNs();
    /// A won attempt: the level's progress saved, the win box on its way with the loot
    /// stolen (`stolenArt`, the level's drawings of it), the top menu's buttons hidden.
    void Win(const std::vector<const engine::Object*>& stolenArt);
    /// A lost attempt: the lose box on its way, the top menu's buttons hidden.
    void Lose();
    /// Shows or hides the caption box and the top menu's buttons.
    void ShowGameplayMainBtn(bool show);
    /// Hides the result overlay, its background and both boxes.
    void ClosePanel();
    /// The menu layout: the HUD hidden.
    void SetPanelForMainMenu();
    /// The gameplay layout: the HUD shown, the result box closed, the level revealed.
    void SetPanelForGamePlay();
    /// Captions the HUD "Level `level`".
    void SetLevelScene(int level);
    /// Fades the top menu box out (true) or back in, during play only.
    void HideTopMenuBox(bool isHide);

    engine::Object* panel = nullptr;
    engine::Image* bg = nullptr;
    engine::Text* levelText = nullptr;
    UIFadeScreen* fadeScreen = nullptr;
    engine::Object* winPanel = nullptr;
    engine::Object* losePanel = nullptr;
    engine::Object* levelPanel = nullptr;
    CustomButton* selectLevelBtn2 = nullptr;
    UIGameplayResult* uiGameplayResult_ = nullptr;
    engine::CanvasGroup* topMenuOnGameplay = nullptr;
    engine::RectTransform* uiMainGameplay = nullptr;

    /// The last result.
    bool isWin = false;
    /// The state last set through this HUD.
    GameSceneState gameSceneState = GameSceneState::OnMainMenu;
    /// The top menu box is hidden for dragging.
    bool isBoxHideForPlaying_ = false;

  private:
    void ShowHud(bool show);
    engine::Tween topMenuFade_;
};
