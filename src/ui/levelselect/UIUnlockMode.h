#pragma once
// The pop-up inside a level right after a mode was unlocked, inviting the player to it
// ("Challenge yourself in hard mode !"): accepting goes back to the level list (where the new
// mode's button celebrates), denying closes it. It shows at most once every nextTimeShow
// seconds, across runs: the time of the last one is saved (UTC) under keyLastTimeShow. While
// it shows, the HUD's buttons are hidden and its dim background takes every touch.
//
// Scene JSON fields: mainPanel (the pop-up's root), bg (the dim background Image), panel (the
// box), text (the box's Text), acceptBtn, denyBtn (Buttons), groupBnt (the HUD buttons hidden
// meanwhile; may be empty).
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/tween/Tween.h"
#include "src/common/SharedTypes.h"
#include "src/save/DateTime.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class UIUnlockMode : public engine::Component {
    ZORVIK_COMPONENT(UIUnlockMode)
  public:
    /// Seconds between two pop-ups at the least.
    static constexpr int nextTimeShow = 180;
    static constexpr std::string_view keyLastTimeShow = "LastTimeShowUnlockMode";
    /// Seconds each part of the pop-up takes to grow in.
    static constexpr float SCALE_DURATION = 0.2f;
    /// The background's fade to black at this alpha, over kFadeSeconds.
    static constexpr float kBgAlpha = 0.5f;
    static constexpr float kFadeSeconds = 0.6f;
    static constexpr float kButtonsDelay = 0.5f;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    /// Reads the time of the last pop-up.
    void Start() override;

    /// Shows the pop-up for the mode after the one played, unless one showed less than
    /// nextTimeShow seconds ago (a saved time ahead of the clock counts as none).
    void OpenPanel();
    void ClosePanel();
    bool IsOpen() const;
    void OnClickAccept();
    void OnClickDeny();
    /// The pop-up's text for `next`.
    static std::string TextFor(GameMode next);

    engine::Object* panel = nullptr;
    engine::Text* text = nullptr;
    engine::Button* acceptBtn = nullptr;
    engine::Button* denyBtn = nullptr;
    engine::Object* mainPanel = nullptr;
    engine::Image* bg = nullptr;
    engine::Object* groupBnt = nullptr;
    DateTime lastTimeShow;

  private:
    void ActivePanel(bool active);
    GameMode NextMode() const;

    engine::Connection accept_, deny_;
    engine::Tween mySequence_;
};
