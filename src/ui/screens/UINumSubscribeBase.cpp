/*
 * Keeps a displayed number in step with an observable source. OnEnable copies the source's value
 * and subscribes one stored action; each notice then reaches OnUpdate, which either writes the
 * number at once or starts a tween from the number on screen to the new one. currentValue_ is what
 * is shown and target_ where the running count is heading, and comparing a new value with both
 * decides which path is taken. OnDisable unsubscribes and stops the tween.
 */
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
    // From 100 to 200 at t = 0.25 gives 125. Widening before the subtraction matters: the distance
    // between two values of T can be too large for T itself.
    const long double v = static_cast<long double>(from) +
                          (static_cast<long double>(to) - static_cast<long double>(from)) * t;
    const long double r = std::round(v);
    // Converting a floating value outside the range of T is undefined, so both ends are caught
    // before the cast. The comparisons include equality because the 64-bit maximum may round up to
    // 2^63 where long double has few bits.
    if (r <= static_cast<long double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (r >= static_cast<long double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(r);
}

/// `a` - `b`, held within the 64-bit range.
std::int64_t Difference(std::int64_t a, std::int64_t b) {
    std::int64_t d = 0;
    // The builtin returns true on overflow. The sign of the true result then follows from the
    // order of the operands: the maximum minus -1 is held at the maximum.
    if (__builtin_sub_overflow(a, b, &d))
        return a > b ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    return d;
}

}  // namespace

// The action is built once, and this same object is passed to both subscribe and unsubscribe.
template <class T>
UINumSubscribeBase<T>::UINumSubscribeBase() : onUpdate_([this] { OnUpdate(); }) {}

template <class T>
void UINumSubscribeBase<T>::Reflect(engine::FieldVisitor& v) {
    v.Field("isRichText", isRichText);
    v.Ref("_text", text_);
    v.Field("isNative", isNative);
    v.Ref("nText", nText);
    v.Field("isDontShowSiPrefix", isDontShowSiPrefix);
    v.Field("isAnimateValueChange", isAnimateValueChange);
    v.Ref("_textValueChange", textValueChange_);
    v.Field("positiveColor", positiveColor);
    v.Field("negativeColor", negativeColor);
}

template <class T>
void UINumSubscribeBase<T>::Awake() {
    AutoFindText();
    changeLabel_.Bind(textValueChange_);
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
    // Setting the shown number first makes the OnUpdate below find no difference, so the text is
    // written at once, without a count or a change label.
    currentValue_ = target_ = source->Value();
    SubscribeSource(onUpdate_);
    subscribed_ = source;
    OnUpdate();
}

template <class T>
void UINumSubscribeBase<T>::OnDisable() {
    // subscribed_ is cleared after this call because the base UnsubscribeSource reaches the source
    // through it. It is null if OnEnable found no source, and then there is nothing to undo.
    if (subscribed_) UnsubscribeSource(onUpdate_);
    subscribed_ = nullptr;
    count_.Kill();
    changeLabel_.Hide();
}

template <class T>
void UINumSubscribeBase<T>::OnDestroy() {
    // Disabled first by the engine; a display destroyed while never enabled holds nothing.
    count_.Kill();
    changeLabel_.Hide();
}

template <class T>
void UINumSubscribeBase<T>::SubscribeSource(const Action& action) {
    if (ISubscribeAble<T>* source = OriginalSource()) source->SubscribeOnUpdate(action);
}

template <class T>
void UINumSubscribeBase<T>::UnsubscribeSource(const Action& action) {
    if (subscribed_) subscribed_->UnSubscribeOnUpdate(action);
}

template <class T>
void UINumSubscribeBase<T>::OnUpdate() {
    const T value = Value();
    if (value == currentValue_) {
        ValueNotChanged();
        return;
    }
    // Already counting there: a notice without a change needs no new count or label.
    if (IsCounting() && value == target_) return;
    // The change is measured from the number on screen, not from the previous target. If a count
    // from 100 to 200 shows 150 when the source becomes 300, the label is given +150 and the new
    // count runs from 150 to 300.
    if (isAnimateValueChange) SetTextAnimationValue(value);
    ValueChanged(value);
}

// Also ends a running count when the source moves to exactly the number on screen: a count from
// 100 to 200 that shows 150 stops there if the source becomes 150.
template <class T>
void UINumSubscribeBase<T>::ValueNotChanged() {
    count_.Kill();
    target_ = currentValue_;
    TextDisplay(Format(currentValue_));
}

template <class T>
void UINumSubscribeBase<T>::ValueChanged(T changed) {
    // The count running (towards an older value) stops here; the new one starts from the
    // number on screen, so the last change is always the one the display ends on.
    count_.Kill();
    const T from = currentValue_;
    target_ = changed;
    // The tween runs over the fraction 0 to 1 and Between maps it to T, so a large 64-bit amount
    // is not squeezed through a float.
    count_ = engine::Tweens::Number(world(), 0.f, 1.f, kCountSeconds,
                                    [this, from, changed](float t) {
                                        currentValue_ = Between(from, changed, t);
                                        TextDisplay(Format(currentValue_));
                                    })
                 .OnComplete([this, changed] {
                     // Sets the exact target, so the end does not depend on the last fraction or
                     // on rounding in Between.
                     currentValue_ = changed;
                     TextDisplay(Format(currentValue_));
                 })
                 .SetLink(&gameObject());
}

template <class T>
void UINumSubscribeBase<T>::SetTextAnimationValue(T changed) {
    const std::int64_t difference = Difference(changed, currentValue_);
    // Zero does not arrive here, since OnUpdate returns earlier for an equal value; what is not
    // positive is a decrease.
    changeLabel_.Show(ChangeLabel::TextOf(difference),
                      difference > 0 ? positiveColor : negativeColor);
}

template <class T>
void UINumSubscribeBase<T>::TextDisplay(const std::string& text) {
    if (isRichText && text_) text_->text = text;
    if (isNative && nText) nText->text = text;
}

template <class T>
void UINumSubscribeBase<T>::AutoFindText() {
    if (isRichText && !text_) text_ = GetComponent<engine::Text>();
    if (isRichText && !text_) {
        // With the flag off, TextDisplay skips this target and a later call does not warn again.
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
                       " , CurrentValue : " + std::to_string(currentValue_));
}

template <class T>
std::string UINumSubscribeBase<T>::Format(T value) const {
    if (isDontShowSiPrefix) return ExtensionCurrency::GroupedInteger(value);
    return ExtensionCurrency::GetSuffixCurrency(value);
}

// The member definitions live in this file, so these two lines produce the code that the header's
// extern declarations rely on. A display of another T needs its own line here to link.
template class UINumSubscribeBase<int>;
template class UINumSubscribeBase<std::int64_t>;
