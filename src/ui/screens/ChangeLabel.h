#pragma once
// The floating label of a number display's change ("+100" in green, "-1" in red): it pops in
// over its resting place, rises and fades out, then hides. A new change restarts it from its
// resting place, so two quick changes never leave a label stuck half-way.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Text;
}

class ChangeLabel {
  public:
    /// Seconds of game time: the pop-in, the whole rise, and the wait before the fade-out.
    static constexpr float kPopSeconds = 0.18f;
    static constexpr float kRiseSeconds = 0.9f;
    static constexpr float kFadeDelaySeconds = 0.45f;
    /// How far the label rises, canvas units.
    static constexpr float kRise = 40.f;

    /// The label text of a change of `difference`: "+" and the number above 0, else the number
    /// with its sign ("0" for none).
    static std::string TextOf(std::int64_t difference);

    /// Follows `label` (not owned; null: none) and hides it until the first change. Its
    /// object's place at this call is where it rests.
    void Bind(engine::Text* label);
    /// Shows `text` in `color` and plays the animation from the start.
    void Show(const std::string& text, engine::Color color);
    /// Stops the animation and hides the label.
    void Hide();
    /// The label followed, or null.
    engine::Text* label() const { return label_; }

  private:
    /// Puts the label back at rest, hidden.
    void Rest();

    engine::Text* label_ = nullptr;
    engine::Vec2 rest_;
    engine::Sequence anim_;
};
