/*
 * Switches a level's HUD between menu, gameplay and result states. Each transition records
 * gameSceneState, shows or hides the HUD objects and passes the result part to uiGameplayResult_,
 * which runs its own delay and pop-in. The top menu box has a separate fade for dragging, tracked
 * by isBoxHideForPlaying_ and topMenuFade_. InitBTNs has to run before the buttons respond.
 */
#include "src/ui/screens/UIPanel.h"

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/common/ports/IBoosterBar.h"
#include "src/levels/DataCollectScene.h"
#include "src/ui/screens/CustomButton.h"
#include "src/ui/screens/UIFadeScreen.h"
#include "src/ui/screens/UIGameManager.h"
#include "src/ui/screens/UIGameplayResult.h"

namespace {

// Scene references may be left empty; a null one is skipped.
void SetActive(engine::Object* o, bool active) {
    if (o) o->SetActive(active);
}

void SetActive(engine::Component* c, bool active) {
    if (c) c->gameObject().SetActive(active);
}

}  // namespace

void UIPanel::Reflect(engine::FieldVisitor& v) {
    v.Ref("panel", panel);
    v.Ref("bg", bg);
    v.Ref("levelText", levelText);
    v.Ref("fadeScreen", fadeScreen);
    v.Ref("winPanel", winPanel);
    v.Ref("losePanel", losePanel);
    v.Ref("levelPanel", levelPanel);
    v.Ref("selectLevelBtn2", selectLevelBtn2);
    v.Ref("_uiGameplayResult", uiGameplayResult_);
    v.Ref("topMenuOnGameplay", topMenuOnGameplay);
    v.Ref("uiMainGameplay", uiMainGameplay);
}

void UIPanel::InitBTNs() {
    if (uiGameplayResult_) uiGameplayResult_->InitButtons();
    // The top menu's level select does what the result box's does.
    if (selectLevelBtn2 && uiGameplayResult_)
        selectLevelBtn2->SetActionBTN([result = uiGameplayResult_] { result->SelectLevel(); });
}

void UIPanel::Win(const std::vector<const engine::Object*>& stolenArt) {
    gameSceneState = GameSceneState::OnResult;
    // Progress is saved before the result box is started, so its buttons cannot move on to another
    // level ahead of the save.
    if (DataCollectScene::Instance) DataCollectScene::Instance->SaveLevelProgress();
    isWin = true;
    if (uiGameplayResult_) uiGameplayResult_->ShowResult(true, stolenArt);
    ShowGameplayMainBtn(false);
}

void UIPanel::Lose() {
    isWin = false;
    gameSceneState = GameSceneState::OnResult;
    ShowGameplayMainBtn(false);
    if (uiGameplayResult_) uiGameplayResult_->ShowResult(false, {});
}

void UIPanel::ShowGameplayMainBtn(bool show) {
    SetActive(levelPanel, show);
    SetActive(selectLevelBtn2, show);
}

void UIPanel::ClosePanel() {
    // Comes first because Close reports "panel_closed" only while its panel is still active. If
    // both components refer to the same object, hiding it below beforehand would lose that event.
    if (uiGameplayResult_) uiGameplayResult_->Close();
    if (bg) SetActive(&bg->gameObject(), false);
    SetActive(panel, false);
    SetActive(winPanel, false);
    SetActive(losePanel, false);
}

void UIPanel::ShowHud(bool show) {
    SetActive(topMenuOnGameplay, show);
    SetActive(uiMainGameplay, show);
}

void UIPanel::SetPanelForMainMenu() {
    gameSceneState = GameSceneState::OnMainMenu;
    ShowHud(false);
    if (uiGameplayResult_) uiGameplayResult_->SetForMainMenu();
    SetActive(levelPanel, false);
    world().ports().Get<IBoosterBar>().ShowBoosterBox(false, false);
}

void UIPanel::SetPanelForGamePlay() {
    gameSceneState = GameSceneState::OnGameplay;
    ShowHud(true);
    // Drops a result still due from the previous attempt, so its box cannot open over the new one.
    if (uiGameplayResult_) uiGameplayResult_->SetForGameplay();
    ShowGameplayMainBtn(true);
    world().ports().Get<IBoosterBar>().ShowBoosterBox(true, false);
    if (fadeScreen) {
        // The fade is reset before it is started, so an earlier fade's state does not carry over.
        fadeScreen->ResetFade();
        fadeScreen->FadingScreen();
    }
    if (UIGameManager::Instance) UIGameManager::Instance->HideUIMenuOnGameplay(false);
}

void UIPanel::SetLevelScene(int level) {
    if (levelText) levelText->text = "Level " + std::to_string(level);
}

void UIPanel::HideTopMenuBox(bool isHide) {
    // The manager's state decides here, not this object's gameSceneState; without a manager the
    // call does nothing.
    if (!UIGameManager::Instance ||
        UIGameManager::Instance->SceneState() != GameSceneState::OnGameplay)
        return;
    // Repeated calls with the same value return here, so a drag that reports every frame does not
    // restart the fade.
    if (isHide == isBoxHideForPlaying_) return;
    isBoxHideForPlaying_ = isHide;
    if (!topMenuOnGameplay) return;
    engine::CanvasGroup* box = topMenuOnGameplay;
    if (isHide) box->SetBlocksRaycasts(false);
    // The old fade is stopped so that two tweens do not write the same alpha. The new one reads
    // the current alpha as its start: if the finger lifts at 0.4, the box goes from 0.4 to 1 over
    // the full 0.5 s.
    topMenuFade_.Kill();
    topMenuFade_ =
        engine::Tweens::To(
            box->gameObject(), [box] { return box->alpha(); }, [box](float a) { box->SetAlpha(a); },
            isHide ? 0.f : 1.f, kTopMenuFadeSeconds)
            .OnComplete([this, box] { box->SetBlocksRaycasts(!isBoxHideForPlaying_); });
}
