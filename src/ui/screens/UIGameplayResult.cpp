/*
 * Takes an attempt from its outcome to a box on screen. ShowResult stores isWin_ and the win or
 * lose path sets which boxes and buttons are active; a routine then waits, runs the ad step and
 * calls ShowBox, which reads those active flags to choose what pops in. showing_ holds the routine
 * and mySequence_ the pop-in, so a newer result or Close can stop both. InitButtons has to run
 * before the buttons do anything, and their actions hand over to the level flow, the gameplay
 * manager or the ad facade.
 */
#include "src/ui/screens/UIGameplayResult.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/common/GameEvents.h"
#include "src/common/ports/IAdFacade.h"
#include "src/common/ports/ILevelSounds.h"
#include "src/common/ports/IWinCelebration.h"
#include "src/levels/DataCollectScene.h"
#include "src/levels/GameMode.h"
#include "src/levels/GamePlayManager.h"
#include "src/ui/screens/CustomButton.h"
#include "src/ui/screens/ResultLootIcon.h"

namespace {

constexpr const char* kPanelName = "Result";

void SetActive(engine::Object* o, bool active) {
    if (o) o->SetActive(active);
}

// Switches the whole object that carries the component, not just the component itself.
void SetActive(engine::Component* c, bool active) {
    if (c) c->gameObject().SetActive(active);
}

}  // namespace

void UIGameplayResult::Reflect(engine::FieldVisitor& v) {
    v.Ref("panel", panel);
    v.Ref("bg", bg);
    v.Ref("winPanel", winPanel);
    v.Ref("losePanel", losePanel);
    v.Ref("replayBtn", replayBtn);
    v.Ref("selectLevelBtn", selectLevelBtn);
    v.Ref("backBtnOnGameplay", backBtnOnGameplay);
    v.Ref("goNextLevelBtn", goNextLevelBtn);
    v.Ref("skipLevelBtn", skipLevelBtn);
    v.Ref("hintBtnOnResultBox", hintBtnOnResultBox);
    v.Ref("lootIcon", lootIcon);
}

void UIGameplayResult::InitButtons() {
    if (replayBtn) replayBtn->SetActionBTN([this] { Replay(); });
    if (selectLevelBtn) selectLevelBtn->SetActionBTN([this] { SelectLevel(); });
    if (backBtnOnGameplay) backBtnOnGameplay->SetActionBTN([this] { SelectLevel(); });
    if (goNextLevelBtn) goNextLevelBtn->SetActionBTN([this] { GoNextLevel(); });
    if (skipLevelBtn) skipLevelBtn->SetActionBTN([this] { SkipLevel(); });
    if (hintBtnOnResultBox) hintBtnOnResultBox->SetActionBTN([this] { HintRestart(); });
}

// A mode named "Normal" at level 12 gives "Normal_12". The mode is part of the key so that equal
// level numbers in two modes count as different levels.
std::string UIGameplayResult::CurrentLevelKey() {
    const DataCollectScene* flow = DataCollectScene::Instance;
    if (!flow) return "";
    return std::string(GameModeName(flow->gameMode)) + "_" +
           std::to_string(flow->GetLevelOnScene());
}

void UIGameplayResult::ShowResult(bool isWin, const std::vector<const engine::Object*>& stolenArt) {
    isWin_ = isWin;
    // A loss passes an empty list, whatever the caller gave in `stolenArt`.
    if (lootIcon) lootIcon->Show(isWin ? stolenArt : std::vector<const engine::Object*>{});
    DisplayPanel();
    if (isWin)
        Win();
    else
        Lose();
}

void UIGameplayResult::SetBoxes(bool win, bool lose) {
    SetActive(winPanel, win);
    SetActive(losePanel, lose);
}

void UIGameplayResult::DisplayPanel() {
    SetBoxes(isWin_, !isWin_);
    SetActive(backBtnOnGameplay, false);
}

void UIGameplayResult::Win() {
    // A win ends the streak: the next loss on this same level counts as the first again.
    loseLevelKey_.clear();
    loseStack_ = 0;
    // A level file being tried has no next level: replay starts it again.
    const DataCollectScene* flow = DataCollectScene::Instance;
    SetActive(goNextLevelBtn, !(flow && flow->isLevelFile));
    SetActive(skipLevelBtn, false);
    SetActive(hintBtnOnResultBox, false);
    StartShowing();
}

void UIGameplayResult::Lose() {
    const std::string key = CurrentLevelKey();
    // Just one level is remembered. Losses on levels A, A, B, A give counts of 1, 2, 1, 1, so with
    // a minimum of 2 the hint button shows after the second loss alone.
    if (key != loseLevelKey_) {
        loseLevelKey_ = key;
        loseStack_ = 1;
    } else {
        ++loseStack_;
    }
    SetActive(hintBtnOnResultBox, loseStack_ >= kHintMinLoseCount);
    SetActive(goNextLevelBtn, false);
    SetActive(skipLevelBtn, true);
    StartShowing();
}

void UIGameplayResult::StartShowing() {
    // A second result of the same attempt replaces the first instead of adding a box.
    StopShowing();
    // The handle is kept so that StopShowing can end the routine in either of its waits, before
    // the box appears.
    showing_ = StartRoutine(SetPanelActive(kShowDelay));
}

void UIGameplayResult::StopShowing() {
    // The routine covers the time before the box and the sequence the pop-in after it; a result
    // can be in either phase, so both are stopped.
    StopRoutine(showing_);
    mySequence_.Kill();
}

engine::Routine UIGameplayResult::SetPanelActive(float seconds) {
    co_await engine::Wait{seconds};
    // The flag outlives this routine: the facade may answer after the box was dropped.
    auto done = std::make_shared<bool>(false);
    // isWin_ is read after the delay, which works because a newer result stops this routine before
    // starting its own.
    world().ports().Get<IAdFacade>().ShowLevelEndAd(isWin_, [done] { *done = true; });
    // The suspended routine keeps `done` alive, so the predicate can use a plain pointer. An
    // answer given inside ShowLevelEndAd itself also counts, as the flag is set before the wait
    // looks at it. Until the facade answers, the box stays hidden.
    const bool* isDone = done.get();
    co_await engine::WaitUntil{[isDone] { return *isDone; }};
    ShowBox();
}

void UIGameplayResult::ShowBox() {
    SetActive(panel, true);
    GameEvents::Emit("panel_opened", {{"panel", kPanelName}, {"result", isWin_ ? "win" : "lose"}});
    const engine::Ports& ports = world().ports();
    if (isWin_) {
        ports.Get<ILevelSounds>().PlayWin();
        ports.Get<IWinCelebration>().Win();
    } else {
        ports.Get<ILevelSounds>().PlayLose();
    }
    if (bg) {
        bg->gameObject().SetActive(true);
        // Alpha is reset to 0 first, so each box dims from clear to 0.5 over 0.6 s even if an
        // earlier one left the image dark.
        bg->color = {0.f, 0.f, 0.f, 0.f};
        engine::Image* image = bg;
        engine::Tweens::To(
            bg->gameObject(), [image] { return image->color; },
            [image](engine::Color c) { image->color = c; }, engine::Color{0.f, 0.f, 0.f, kDimAlpha},
            kDimSeconds);
    }
    // Everything that pops in starts from nothing.
    std::vector<engine::Object*> pops;
    // With `always` false, an object joins only if Win or Lose left it active; otherwise a hidden
    // button would take up a 0.2 s step in the sequence. A win with every reference set and a next
    // level lists winPanel, losePanel, replay, level select and next level, in that order.
    auto add = [&pops](engine::Component* c, bool always) {
        if (c && (always || c->gameObject().activeSelf())) pops.push_back(&c->gameObject());
    };
    add(winPanel, true);
    add(losePanel, true);
    add(replayBtn, true);
    add(selectLevelBtn, true);
    add(goNextLevelBtn, false);
    add(skipLevelBtn, false);
    add(hintBtnOnResultBox, false);
    for (engine::Object* o : pops) o->SetLocalScale({0.f, 0.f});
    if (winPanel)
        engine::Tweens::Scale(winPanel->gameObject(), 1.f, SCALE_DURATION)
            .SetEase(engine::Ease::OutBack);
    mySequence_ = engine::Tweens::NewSequence(world());
    // When winPanel exists it is pops[0] and already has its own scale tween, so the sequence
    // starts at 1; without it, index 0 is another object and must be included. In the five-object
    // win above, four steps of 0.2 s are appended, 0.8 s in all.
    for (std::size_t i = winPanel ? 1 : 0; i < pops.size(); ++i)
        mySequence_.Append(
            engine::Tweens::Scale(*pops[i], 1.f, SCALE_DURATION).SetEase(engine::Ease::OutBack));
    TryRequestReview();
}

// Asks for a review after a win in Normal mode, if the facade allows one at this point. Returns
// what the facade reports, or false when a condition fails; ShowBox ignores the result.
bool UIGameplayResult::TryRequestReview() {
    if (!isWin_) return false;
    IAdFacade& ads = world().ports().Get<IAdFacade>();
    const DataCollectScene* flow = DataCollectScene::Instance;
    if (!ads.IsReviewAllowedAfterLevelEnd() || !flow || flow->gameMode != GameMode::Normal)
        return false;
    return ads.TryStartReview(flow->GetLevelOnScene());
}

void UIGameplayResult::Close() {
    StopShowing();
    // Checked before the panel is hidden below. Closing twice, or while the result is still
    // waiting, therefore reports nothing.
    if (panel && panel->activeSelf()) GameEvents::Emit("panel_closed", {{"panel", kPanelName}});
    SetActive(panel, false);
    if (bg) SetActive(&bg->gameObject(), false);
    SetBoxes(false, false);
}

void UIGameplayResult::SetForMainMenu() {
    Close();
    SetActive(hintBtnOnResultBox, false);
    SetActive(backBtnOnGameplay, false);
}

// Starts from the menu layout so that a leftover box, pending result or hint button is cleared,
// then brings back the arrow that DisplayPanel hides for a result.
void UIGameplayResult::SetForGameplay() {
    SetForMainMenu();
    SetActive(backBtnOnGameplay, true);
}

void UIGameplayResult::Replay() {
    const engine::Ports& ports = world().ports();
    ports.Get<ILevelSounds>().ClickBtn();
    ports.Get<IAdFacade>().OnReplayPressed();
    if (GamePlayManager::Instance) GamePlayManager::Instance->ResetSceneGame();
}

void UIGameplayResult::SelectLevel() {
    world().ports().Get<ILevelSounds>().ClickBtn();
    // The routine is started on the flow object rather than here, so StopShowing does not affect
    // it.
    if (DataCollectScene* flow = DataCollectScene::Instance) flow->StartRoutine(flow->GoToLevels());
}

void UIGameplayResult::GoNextLevel() {
    world().ports().Get<ILevelSounds>().ClickBtn();
    if (DataCollectScene* flow = DataCollectScene::Instance)
        flow->StartRoutine(flow->GoNextLevel());
}

void UIGameplayResult::SkipLevel() {
    // The level advances from the reward callback, not from the press. The callback holds `this`,
    // so this component must still exist when it runs.
    world().ports().Get<IAdFacade>().ShowRewardAds(
        kSkipPlacement, [this] { GoNextLevel(); }, nullptr);
}

void UIGameplayResult::HintRestart() {
    world().ports().Get<ILevelSounds>().ClickBtn();
    world().ports().Get<IAdFacade>().ShowRewardAds(
        kHintPlacement,
        [this] {
            // The facade is told of the restart before the scene is reset, and both wait for the
            // reward callback.
            world().ports().Get<IAdFacade>().OnLevelRestarted();
            if (GamePlayManager::Instance) GamePlayManager::Instance->ResetSceneGame();
        },
        nullptr);
}
