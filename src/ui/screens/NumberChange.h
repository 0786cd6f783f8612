#pragma once
// A stand-alone animated counter: ChangeNumber(n) counts the text from the number shown to n in
// 0.7 s, with an optional prefix and suffix ("x3", "Level 12"), a little punch of the number and
// an optional change label ("+2" green, "-1" red). A new number while a count runs stops that
// count and counts on from the number shown, so the text always ends on the last number asked.
//
// Scene JSON fields: text_ (the Text written; unset: the Text on this object), currentNumber,
// isPrefixNumber, prefixNumber, isSuffixNumber, suffixNumber, isAnimationChange,
// textChangeValue_ (the change label), positiveColor, negativeColor.
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "src/ui/screens/ChangeLabel.h"

namespace engine {
class Text;
}

class NumberChange : public engine::Component {
    ZORVIK_COMPONENT(NumberChange)
  public:
    /// Seconds of game time a count takes.
    static constexpr float kCountSeconds = 0.7f;

    bool isAnimationChange = false;
    engine::Text* text_ = nullptr;
    /// The number shown (mid-count: the count's current number).
    int currentNumber = 0;
    bool isPrefixNumber = false;
    std::string prefixNumber;
    bool isSuffixNumber = false;
    std::string suffixNumber;
    engine::Text* textChangeValue_ = nullptr;
    engine::Color positiveColor{0.f, 1.f, 0.f, 1.f};
    engine::Color negativeColor{1.f, 0.f, 0.f, 1.f};

    void Reflect(engine::FieldVisitor& v) override;
    /// Finds the text when unset, shows currentNumber and hides the change label.
    void Awake() override;
    void OnDisable() override;

    /// Counts to `number`; nothing when it is the number shown and no count runs.
    void ChangeNumber(int number);
    /// The text for `number`: prefix + number + suffix, each part as configured.
    std::string TextOf(int number) const;
    /// A count is running.
    bool IsCounting() const { return count_.IsActive(); }

  private:
    void Show(int number);

    int target_ = 0;
    engine::Tween count_;
    engine::Tween punch_;
    ChangeLabel changeLabel_;
};
