/*
 * Counts a displayed integer towards a requested one. ChangeNumber starts a tween that writes
 * currentNumber and the text on each step, while target_ holds the number to end on. Punch and
 * change label are side effects of the same call, and OnDisable settles all three animations.
 */
#include "src/ui/screens/NumberChange.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "src/common/JDebug.h"

namespace {

constexpr float kPunch = 0.12f;
constexpr float kPunchSeconds = 0.3f;

}  // namespace

void NumberChange::Reflect(engine::FieldVisitor& v) {
    v.Field("isAnimationChange", isAnimationChange);
    v.Ref("_text", text_);
    v.Field("currentNumber", currentNumber);
    v.Field("isPrefixNumber", isPrefixNumber);
    v.Field("prefixNumber", prefixNumber);
    v.Field("isSuffixNumber", isSuffixNumber);
    v.Field("suffixNumber", suffixNumber);
    v.Ref("_textChangeValue", textChangeValue_);
    v.Field("positiveColor", positiveColor);
    v.Field("negativeColor", negativeColor);
}

void NumberChange::Awake() {
    if (!text_) text_ = GetComponent<engine::Text>();
    if (!text_)
        JDebug::SetWarningMessage("NumberChange on '" + gameObject().Path() +
                                  "': no text to write");
    // No count runs yet, so target and shown number start out equal.
    target_ = currentNumber;
    changeLabel_.Bind(textChangeValue_);
    Show(currentNumber);
}

void NumberChange::OnDisable() {
    // A count cut short lands on its number at once rather than freezing half-way.
    if (count_.IsActive()) {
        count_.Kill();
        currentNumber = target_;
        Show(currentNumber);
    }
    // Ends the punch rather than leaving the number at a half-way scale.
    punch_.Kill(true);
    changeLabel_.Hide();
}

std::string NumberChange::TextOf(int number) const {
    return (isPrefixNumber ? prefixNumber : "") + std::to_string(number) +
           (isSuffixNumber ? suffixNumber : "");
}

void NumberChange::Show(int number) {
    if (text_) text_->text = TextOf(number);
}

void NumberChange::ChangeNumber(int number) {
    if (number == currentNumber) {
        // Back to the number on screen: the count towards another one stops there.
        count_.Kill();
        target_ = number;
        Show(number);
        return;
    }
    // Asking again for the number already being counted to leaves the count, punch and label
    // undisturbed.
    if (IsCounting() && number == target_) return;
    if (text_) {
        punch_.Kill(true);
        punch_ = engine::Tweens::PunchScale(text_->gameObject(), {kPunch, kPunch}, kPunchSeconds, 6,
                                            0.5f);
    }
    if (isAnimationChange) {
        // Widened before subtracting: from -2000000000 to 2000000000 the difference is 4000000000,
        // beyond a 32-bit int. Mid-count it is measured from the number on screen, so 15 on the
        // way to 20 with 30 requested shows "+15". It cannot be 0 here, as equal numbers returned
        // above.
        const long long difference = static_cast<long long>(number) - currentNumber;
        changeLabel_.Show(ChangeLabel::TextOf(difference),
                          difference > 0 ? positiveColor : negativeColor);
    }
    count_.Kill();
    // Fixed at the start, because the tween overwrites currentNumber as it goes.
    const int from = currentNumber;
    target_ = number;
    count_ = engine::Tweens::Number(world(), 0.f, 1.f, kCountSeconds,
                                    [this, from, number](float t) {
                                        // Interpolates in double and rounds to nearest: from 10 to
                                        // 20 at t = 0.25 gives 12.5, shown as 13.
                                        currentNumber = static_cast<int>(std::lround(
                                            from + (static_cast<double>(number) - from) * t));
                                        Show(currentNumber);
                                    })
                 .OnComplete([this, number] {
                     // Sets the exact target, whatever the last step rounded to.
                     currentNumber = number;
                     Show(currentNumber);
                 })
                 .SetLink(&gameObject());
}
