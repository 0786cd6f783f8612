#pragma once
// A text that shows a number taken from an observable value (a coin balance, a booster count)
// and keeps it current: on every change the number counts from the one shown to the new value
// in 0.5 s, and an optional label pops up with the change ("+100" green, "-1" red).
//
// A new change while a count runs stops that count and counts on from the number shown, so the
// display always ends on the value the source holds now, however quick the changes come.
//
// It subscribes to its source when enabled (showing the source's value at once) and
// unsubscribes when disabled or destroyed; without a source it shows nothing and subscribes to
// nothing. T is int or std::int64_t.
//
// Scene JSON fields: isRichText and text_ (the Text to write; unset: the Text on this object),
// isNative and nText (a second Text to write), isDontShowSiPrefix (true: every digit, grouped
// "1,234,567"; false: the compact currency text, "12M" from ten million), isAnimateValueChange
// and textValueChange_ (the change label), positiveColor, negativeColor.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "src/common/Action.h"
#include "src/common/ISubscribe.h"
#include "src/common/ISubscribeAble.h"
#include "src/ui/screens/ChangeLabel.h"

namespace engine {
class Text;
}

template <class T>
class UINumSubscribeBase : public engine::Component, public ISubscribe<T> {
  public:
    /// Seconds of game time a count takes.
    static constexpr float kCountSeconds = 0.5f;

    bool isRichText = true;
    engine::Text* text_ = nullptr;
    bool isNative = false;
    engine::Text* nText = nullptr;
    bool isDontShowSiPrefix = false;
    bool isAnimateValueChange = false;
    engine::Text* textValueChange_ = nullptr;
    engine::Color positiveColor{0.f, 1.f, 0.f, 1.f};
    engine::Color negativeColor{1.f, 0.f, 0.f, 1.f};

    UINumSubscribeBase();
    void Reflect(engine::FieldVisitor& v) override;
    /// Finds the texts left unset and hides the change label.
    void Awake() override;

    /// The number shown (mid-count: the count's current number).
    T CurrentValue() const { return currentValue_; }
    /// The source followed (not owned), or null.
    virtual ISubscribeAble<T>* OriginalSource() const = 0;
    /// The source's value, T{} without a source.
    T Value() const override;
    /// Shows the source's value at once and subscribes to it; nothing without a source.
    void OnEnable() override;
    /// Unsubscribes, and leaves the number at the source's value.
    void OnDisable() override;
    /// The subscribed callback: counts to the source's new value.
    void OnUpdate() override;

    /// Writes `text` to every text configured.
    void TextDisplay(const std::string& text);
    /// Takes the Text on this object for an unset rich target; a target still missing is
    /// switched off with a line in the debug log.
    void AutoFindText();
    /// Logs the source's value and the number shown.
    void DebugTest() const;
    /// `value` as this display writes it.
    std::string Format(T value) const;
    /// A count is running.
    bool IsCounting() const { return count_.IsActive(); }

  protected:
    /// Subscribes `action` to the source (the currency displays go through the currency manager).
    virtual void SubscribeSource(const Action& action);
    virtual void UnsubscribeSource(const Action& action);

  private:
    /// The number shown is the source's: the text says so, and any count stops.
    void ValueNotChanged();
    /// Counts from the number shown to `changed`.
    void ValueChanged(T changed);
    /// The change label for a change to `changed` from the number shown.
    void SetTextAnimationValue(T changed);
    void OnDestroy() override;

    T currentValue_{};
    T target_{};
    Action onUpdate_;
    ISubscribeAble<T>* subscribed_ = nullptr;
    engine::Tween count_;
    ChangeLabel changeLabel_;
};

/// The display of a 32-bit count (a booster stock).
using UINumSubscribeInt = UINumSubscribeBase<int>;
/// The display of a 64-bit amount (the coin balance).
using UINumSubscribeLong = UINumSubscribeBase<std::int64_t>;

extern template class UINumSubscribeBase<int>;
extern template class UINumSubscribeBase<std::int64_t>;
