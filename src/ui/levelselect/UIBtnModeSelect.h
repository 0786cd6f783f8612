#pragma once
// One mode's button above the level list. Normal is always open; another mode is open once
// the mode-unlock manager has saved it so. A locked button wears its locked look (it still
// takes taps: the selection then tells where the mode opens). A mode unlocked since the last
// visit shakes twice before it opens and then has the selection show the mode-unlocked note.
// The button of the mode on the list shows bright and takes no taps; the other open ones are
// dimmed by the overlay.
//
// Scene JSON fields: gameMode ("Normal", "Hard", "Expert", "LargeMap"), blindImg (the overlay
// Image), lockedLook (the overlay's locked picture, shown only on a locked button), lockColor
// (the overlay's colour on a locked button), animVec (the shake's strength).
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/tween/Tween.h"
#include "src/common/SharedTypes.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class UIBtnModeSelect : public engine::Component {
    ZORVIK_COMPONENT(UIBtnModeSelect)
  public:
    /// Seconds before the unlock shake, of one shake (it plays twice).
    static constexpr float kUnlockDelay = 0.5f;
    static constexpr float kShakeSeconds = 1.f;

    void Reflect(engine::FieldVisitor& v) override;

    /// Reads whether the mode is open and shows it (SetBtn); plays the unlock animation when
    /// the mode was just unlocked.
    void Init();
    bool IsUnlocked() const { return isUnlocked_; }
    /// The unlock animation is playing.
    bool IsAnimating() const { return static_cast<bool>(mySequence_); }
    /// Takes taps (true: the overlay dims it) or not (false: no overlay; the mode on show).
    void SetInteractable(bool value);
    engine::Button* MyBtn();

    engine::Button* myBtn_ = nullptr;
    engine::Image* image_ = nullptr;
    GameMode gameMode = GameMode::Normal;
    engine::Image* blindImg = nullptr;
    engine::Object* lockedLook = nullptr;
    engine::Color lockColor{0.12f, 0.09f, 0.2f, 0.85f};
    engine::Vec3 animVec{0.2f, 0.2f, 0.2f};

  private:
    /// The overlay's four looks.
    enum class Overlay { Locked, Clear, Dimmed, Hidden };
    void SetBtn();
    void ShowOverlay(Overlay look);
    void PlayUnlock();

    bool isUnlocked_ = false;
    bool tmpIsUnlocked_ = false;
    /// Colour of the overlay over an open button not on show.
    const engine::Color colorSelected_{0.2f, 0.2f, 0.2f, 0.5f};
    engine::Tween mySequence_;
};
