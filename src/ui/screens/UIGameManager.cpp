/*
 * Routes screen requests to the HUD panel, the booster bar, the win celebration and the unlock
 * pop-up, and keeps the one state that decides which requests count. Awake claims the single
 * instance and installs the port, Start then sets up the buttons. PanelOnMainMenu selects menu or
 * gameplay, and WinPanel or LosePanel moves to the result.
 */
#include "src/ui/screens/UIGameManager.h"

#include "engine/core/World.h"
#include "src/common/GameEvents.h"
#include "src/common/JDebug.h"
#include "src/common/ports/IBoosterBar.h"
#include "src/common/ports/IWinCelebration.h"
#include "src/ui/levelselect/UIUnlockMode.h"
#include "src/ui/screens/UIFadeScreen.h"
#include "src/ui/screens/UIPanel.h"

namespace {

const char* StateName(GameSceneState s) {
    switch (s) {
        case GameSceneState::OnMainMenu:
            return "OnMainMenu";
        case GameSceneState::OnGameplay:
            return "OnGameplay";
        case GameSceneState::OnResult:
            return "OnResult";
    }
    return "?";
}

}  // namespace

UIGameManager::~UIGameManager() {
    // Compared first, so that a discarded duplicate does not clear the pointer to the live
    // manager.
    if (Instance == this) Instance = nullptr;
}

void UIGameManager::Reflect(engine::FieldVisitor& v) {
    v.Ref("uiPanel", uiPanel);
    v.Ref("uiUnlockMode", uiUnlockMode);
}

void UIGameManager::Awake() {
    // Only a live manager in the same world makes this one a duplicate; one that is destroyed or
    // belongs to another world is replaced. The early return keeps the duplicate from installing
    // itself as the port.
    if (Instance && !Instance->destroyed() && &Instance->world() == &world()) {
        world().Destroy(gameObject());
        return;
    }
    Instance = this;
    KeepUntilDestroyed(world().ports().Install<IGameScreen>(*this));
    // Until the level flow says otherwise, the canvas serves the menu.
    if (uiPanel) uiPanel->SetPanelForMainMenu();
}

void UIGameManager::Start() {
    // A duplicate must not set up the buttons.
    if (Instance == this && uiPanel) uiPanel->InitBTNs();
}

void UIGameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UIGameManager::SetState(GameSceneState state) {
    // Repeating the current state emits no event, so the transcript holds real changes only.
    if (state == gameSceneState_) return;
    gameSceneState_ = state;
    GameEvents::Emit("screen_state", {{"state", StateName(state)}});
}

bool UIGameManager::ResultAlreadyShown(const char* what) const {
    // PanelOnMainMenu is what leaves OnResult and lets the next result in; ResetPanel closes the
    // boxes but does not touch the state.
    if (gameSceneState_ != GameSceneState::OnResult) return false;
    // One attempt has one result: a second one must not save again or stack a second box.
    JDebug::SetWarningMessage(std::string(what) + ": this attempt's result is already shown");
    return true;
}

void UIGameManager::WinPanel(const std::vector<const engine::Object*>& stolenArt) {
    if (ResultAlreadyShown("WinPanel")) return;
    world().ports().Get<IBoosterBar>().ShowBoosterBox(false, true);
    // Set before the panel is told, so a second win or loss arriving from here on is already
    // refused.
    SetState(GameSceneState::OnResult);
    if (uiPanel) uiPanel->Win(stolenArt);
}

void UIGameManager::LosePanel() {
    if (ResultAlreadyShown("LosePanel")) return;
    world().ports().Get<IBoosterBar>().ShowBoosterBox(false, true);
    SetState(GameSceneState::OnResult);
    if (uiPanel) uiPanel->Lose();
}

void UIGameManager::HideUIMenuOnGameplay(bool hide) {
    // In the menu or on a result the call is dropped, so it cannot bring the booster bar back
    // there.
    if (gameSceneState_ != GameSceneState::OnGameplay) return;
    if (uiPanel) uiPanel->HideTopMenuBox(hide);
    // The flag is inverted: hiding the menu means not showing the booster box.
    world().ports().Get<IBoosterBar>().ShowBoosterBox(!hide, true);
}

void UIGameManager::ResetPanel() {
    world().ports().Get<IWinCelebration>().ResetParticle();
    if (uiPanel) uiPanel->ClosePanel();
    if (uiUnlockMode && uiUnlockMode->IsOpen()) uiUnlockMode->ClosePanel();
}

void UIGameManager::PanelOnMainMenu(bool onMainMenu) {
    // The state changes even when no uiPanel is set; only the layout switch needs one.
    SetState(onMainMenu ? GameSceneState::OnMainMenu : GameSceneState::OnGameplay);
    if (!uiPanel) return;
    if (onMainMenu)
        uiPanel->SetPanelForMainMenu();
    else
        uiPanel->SetPanelForGamePlay();
}

void UIGameManager::SetLevelScene(int level) {
    if (uiPanel) uiPanel->SetLevelScene(level);
}

void UIGameManager::OpenUnlockLevel() {
    // The result box closes first, and this happens even when there is no unlock pop-up to open.
    if (uiPanel) uiPanel->ClosePanel();
    if (uiUnlockMode) uiUnlockMode->OpenPanel();
}

void UIGameManager::ResetFade() {
    // The cover belongs to the panel, so without a panel or a fadeScreen the request does nothing.
    if (uiPanel && uiPanel->fadeScreen) uiPanel->fadeScreen->ResetFade();
}

void UIGameManager::FadingScreen() {
    if (uiPanel && uiPanel->fadeScreen) uiPanel->fadeScreen->FadingScreen();
}
