#pragma once
// A note of the mode selection (where a locked mode opens, or that a mode just opened): a box
// with a text and an OK button over a back plate that takes every touch while it shows. The
// box grows in over SCALE_DURATION, then after as long again the OK button does; OK closes it.
//
// Scene JSON fields: those of every panel with a back plate (myPanel: the box), text (the
// box's Text), okButton (the OK Button).
#include <string>

#include "engine/core/Signal.h"
#include "engine/tween/Tween.h"
#include "src/ui/panels/UIPanelBaseWithBackPlate.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class UIModeNote : public UIPanelBaseWithBackPlate {
    ZORVIK_COMPONENT(UIModeNote)
  public:
    /// Seconds of each step of the growing.
    static constexpr float SCALE_DURATION = 0.1f;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

    /// Shows `message` and opens the note, growing it in.
    void Show(const std::string& message);
    /// OK: the click sound, and the note closes.
    void OnAccept();

    engine::Text* text = nullptr;
    engine::Button* okButton = nullptr;

  private:
    engine::Connection ok_;
    engine::Tween mySequence_;
};
