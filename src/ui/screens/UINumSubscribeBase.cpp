#include "src/ui/screens/UINumSubscribeBase.h"

#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "src/common/JDebug.h"
#include "src/economy/ExtensionCurrency.h"

namespace {

/// `from` + (`to` - `from`) * `t`, rounded, in the display's type (no overflow on the way).
template <class T>
T Between(T from, T to, float t) {
    const long double v = static_cast<long double>(from) +
                          (static_cast<long double>(to) - static_cast<long double>(from)) * t;
    const long double r = std::round(v);
    if (r <= static_cast<long double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (r >= static_cast<long double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(r);
}

/// `a` - `b`, held within the 64-bit range.
std::int64_t Difference(std::int64_t a, std::int64_t b) {
    std::int64_t d = 0;
    if (__builtin_sub_overflow(a, b, &d))
        return a > b ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    return d;
}

}  // namespace

template <class T>
UINumSubscribeBase<T>::UINumSubscribeBase() : _onUpdate([this] { OnUpdate(); }) {}

template <class T>
void UINumSubscribeBase<T>::Reflect(engine::FieldVisitor& v) {
    v.Field("isRichText", isRichText);
    v.Ref("_text", _text);
    v.Field("isNative", isNative);
    v.Ref("nText", nText);
    v.Field("isDontShowSiPrefix", isDontShowSiPrefix);
    v.Field("isAnimateValueChange", isAnimateValueChange);
    v.Ref("_textValueChange", _textValueChange);
    v.Field("positiveColor", positiveColor);
    v.Field("negativeColor", negativeColor);
}

template <class T>
void UINumSubscribeBase<T>::Awake() {
    AutoFindText();
    _changeLabel.Bind(_textValueChange);
}

template <class T>
T UINumSubscribeBase<T>::Value() const {
    const ISubscribeAble<T>* source = OriginalSource();
    return source ? source->Value() : T{};
}

template <class T>
void UINumSubscribeBase<T>::OnEnable() {
    ISubscribeAble<T>* source = OriginalSource();
    if (!source) return;
    _currentValue = _target = source->Value();
    SubscribeSource(_onUpdate);
    _subscribed = source;
    OnUpdate();
}

template <class T>
void UINumSubscribeBase<T>::OnDisable() {
    if (_subscribed) UnsubscribeSource(_onUpdate);
    _subscribed = nullptr;
    _count.Kill();
    _changeLabel.Hide();
}

template <class T>
void UINumSubscribeBase<T>::OnDestroy() {
    // Disabled first by the engine; a display destroyed while never enabled holds nothing.
    _count.Kill();
    _changeLabel.Hide();
}

template <class T>
void UINumSubscribeBase<T>::SubscribeSource(const Action& action) {
    if (ISubscribeAble<T>* source = OriginalSource()) source->SubscribeOnUpdate(action);
}

template <class T>
void UINumSubscribeBase<T>::UnsubscribeSource(const Action& action) {
    if (_subscribed) _subscribed->UnSubscribeOnUpdate(action);
}

template <class T>
void UINumSubscribeBase<T>::OnUpdate() {
    const T value = Value();
    if (value == _currentValue) {
        ValueNotChanged();
        return;
    }
    // Already counting there: a notice without a change needs no new count or label.
    if (IsCounting() && value == _target) return;
    if (isAnimateValueChange) SetTextAnimationValue(value);
    ValueChanged(value);
}

template <class T>
void UINumSubscribeBase<T>::ValueNotChanged() {
    _count.Kill();
    _target = _currentValue;
    TextDisplay(Format(_currentValue));
}

template <class T>
void UINumSubscribeBase<T>::ValueChanged(T changed) {
    // The count running (towards an older value) stops here; the new one starts from the
    // number on screen, so the last change is always the one the display ends on.
    _count.Kill();
    const T from = _currentValue;
    _target = changed;
    _count = engine::Tweens::Number(world(), 0.f, 1.f, kCountSeconds,
                                    [this, from, changed](float t) {
                                        _currentValue = Between(from, changed, t);
                                        TextDisplay(Format(_currentValue));
                                    })
                 .OnComplete([this, changed] {
                     _currentValue = changed;
                     TextDisplay(Format(_currentValue));
                 })
                 .SetLink(&gameObject());
}

template <class T>
void UINumSubscribeBase<T>::SetTextAnimationValue(T changed) {
    const std::int64_t difference = Difference(changed, _currentValue);
    _changeLabel.Show(ChangeLabel::TextOf(difference),
                      difference > 0 ? positiveColor : negativeColor);
}

template <class T>
void UINumSubscribeBase<T>::TextDisplay(const std::string& text) {
    if (isRichText && _text) _text->text = text;
    if (isNative && nText) nText->text = text;
}

template <class T>
void UINumSubscribeBase<T>::AutoFindText() {
    if (isRichText && !_text) _text = GetComponent<engine::Text>();
    if (isRichText && !_text) {
        isRichText = false;
        JDebug::SetWarningMessage("UINumSubscribe on '" + gameObject().Path() +
                                  "': no rich text to write; switched off");
    }
    if (isNative && !nText) {
        isNative = false;
        JDebug::SetWarningMessage("UINumSubscribe on '" + gameObject().Path() +
                                  "': no plain text to write; switched off");
    }
}

template <class T>
void UINumSubscribeBase<T>::DebugTest() const {
    JDebug::SetMessage("Value : " + std::to_string(Value()) +
                       " , CurrentValue : " + std::to_string(_currentValue));
}

template <class T>
std::string UINumSubscribeBase<T>::Format(T value) const {
    if (isDontShowSiPrefix) return ExtensionCurrency::GroupedInteger(value);
    return ExtensionCurrency::GetSuffixCurrency(value);
}

template class UINumSubscribeBase<int>;
template class UINumSubscribeBase<std::int64_t>;
