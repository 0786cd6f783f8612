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
    v.Ref("_text", _text);
    v.Field("currentNumber", currentNumber);
    v.Field("isPrefixNumber", isPrefixNumber);
    v.Field("prefixNumber", prefixNumber);
    v.Field("isSuffixNumber", isSuffixNumber);
    v.Field("suffixNumber", suffixNumber);
    v.Ref("_textChangeValue", _textChangeValue);
    v.Field("positiveColor", positiveColor);
    v.Field("negativeColor", negativeColor);
}

void NumberChange::Awake() {
    if (!_text) _text = GetComponent<engine::Text>();
    if (!_text)
        JDebug::SetWarningMessage("NumberChange on '" + gameObject().Path() +
                                  "': no text to write");
    _target = currentNumber;
    _changeLabel.Bind(_textChangeValue);
    Show(currentNumber);
}

void NumberChange::OnDisable() {
    // A count cut short lands on its number at once rather than freezing half-way.
    if (_count.IsActive()) {
        _count.Kill();
        currentNumber = _target;
        Show(currentNumber);
    }
    _punch.Kill(true);
    _changeLabel.Hide();
}

std::string NumberChange::TextOf(int number) const {
    return (isPrefixNumber ? prefixNumber : "") + std::to_string(number) +
           (isSuffixNumber ? suffixNumber : "");
}

void NumberChange::Show(int number) {
    if (_text) _text->text = TextOf(number);
}

void NumberChange::ChangeNumber(int number) {
    if (number == currentNumber) {
        // Back to the number on screen: the count towards another one stops there.
        _count.Kill();
        _target = number;
        Show(number);
        return;
    }
    if (IsCounting() && number == _target) return;
    if (_text) {
        _punch.Kill(true);
        _punch = engine::Tweens::PunchScale(_text->gameObject(), {kPunch, kPunch}, kPunchSeconds, 6,
                                            0.5f);
    }
    if (isAnimationChange) {
        const long long difference = static_cast<long long>(number) - currentNumber;
        _changeLabel.Show(ChangeLabel::TextOf(difference),
                          difference > 0 ? positiveColor : negativeColor);
    }
    _count.Kill();
    const int from = currentNumber;
    _target = number;
    _count = engine::Tweens::Number(world(), 0.f, 1.f, kCountSeconds,
                                    [this, from, number](float t) {
                                        currentNumber = static_cast<int>(std::lround(
                                            from + (static_cast<double>(number) - from) * t));
                                        Show(currentNumber);
                                    })
                 .OnComplete([this, number] {
                     currentNumber = number;
                     Show(currentNumber);
                 })
                 .SetLink(&gameObject());
}
