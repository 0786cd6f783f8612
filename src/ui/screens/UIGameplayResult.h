#pragma once
// The result box of a level: a second after the result (game time) it asks the ad facade for
// the level-end interstitial and, only once that step is done, dims the level and pops the win
// or lose box in with its buttons one after another. Win: next level, replay, level select.
// Loss: replay, level select, a rewarded skip and, from the second loss in a row on the same
// level, a rewarded restart with the hint. One box per result: a second result while one is
// due or popping in replaces it instead of stacking.
//
// Scene JSON fields: panel (the overlay root), bg (its dimming image), winPanel, losePanel
// (the boxes), replayBtn, selectLevelBtn, backBtnOnGameplay, goNextLevelBtn, skipLevelBtn,
// hintBtnOnResultBox (objects carrying a CustomButton; any may be empty), lootIcon (the win
// box's ResultLootIcon; may be empty).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Image;
class Object;
class RectTransform;
}  // namespace engine
class CustomButton;
class ResultLootIcon;

class UIGameplayResult : public engine::Component {
    ZORVIK_COMPONENT(UIGameplayResult)
  public:
    /// Seconds of each box's and button's pop-in.
    static constexpr float SCALE_DURATION = 0.2f;
    /// Game seconds from the result to the level-end interstitial step.
    static constexpr float kShowDelay = 1.f;
    /// Seconds the dimming takes, and how dark it ends.
    static constexpr float kDimSeconds = 0.6f;
    static constexpr float kDimAlpha = 0.5f;
    /// Losses in a row on one level from which the hint restart is offered (the pacing
    /// policy's default; it comes from remote configuration once that exists).
    static constexpr int kHintMinLoseCount = 2;
    /// Rewarded-ad placements of the skip and the hint restart.
    static constexpr const char* kSkipPlacement = "lose_skip";
    static constexpr const char* kHintPlacement = "hint_lose";

    void Reflect(engine::FieldVisitor& v) override;

    /// Wires each button to its action.
    void InitButtons();
    /// Shows the result of the attempt: the win or the lose path. A win box's loot icon shows
    /// `stolenArt` (the level's drawings of the loot stolen; none: its own loot bag).
    void ShowResult(bool isWin, const std::vector<const engine::Object*>& stolenArt);
    /// Hides the overlay and both boxes and drops a result still due (menu layout).
    void SetForMainMenu();
    /// The same, with the back arrow shown (gameplay layout).
    void SetForGameplay();
    /// Drops a result still due, stops the pop-in and hides the overlay, its background and
    /// both boxes (reported in the run transcript as "panel_closed" when it was shown).
    void Close();

    /// "Mode_Level" of the level being played ("" without a level flow).
    static std::string CurrentLevelKey();

    // Button actions.
    void Replay();
    void SelectLevel();
    void GoNextLevel();
    void SkipLevel();
    void HintRestart();

    engine::Object* panel = nullptr;
    engine::Image* bg = nullptr;
    engine::RectTransform* winPanel = nullptr;
    engine::RectTransform* losePanel = nullptr;
    CustomButton* replayBtn = nullptr;
    CustomButton* selectLevelBtn = nullptr;
    CustomButton* backBtnOnGameplay = nullptr;
    CustomButton* goNextLevelBtn = nullptr;
    CustomButton* skipLevelBtn = nullptr;
    CustomButton* hintBtnOnResultBox = nullptr;
    ResultLootIcon* lootIcon = nullptr;

    /// The result being shown.
    bool isWin_ = false;
    /// Losses in a row on the level of `loseLevelKey_` (not saved).
    int loseStack_ = 0;
    std::string loseLevelKey_;

  private:
    void Win();
    void Lose();
    void DisplayPanel();
    void StartShowing();
    void StopShowing();
    engine::Routine SetPanelActive(float seconds);
    void ShowBox();
    bool TryRequestReview();
    void SetBoxes(bool win, bool lose);

    engine::Sequence mySequence_;
    engine::RoutineHandle showing_;
};
