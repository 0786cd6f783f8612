#pragma once
// A value in [minValue, maxValue] set by dragging the handle or tapping the track. The fill
// stretches from the start edge to the value; the handle sits at the value. Both are moved
// through their anchors inside their parents (the fill area and the handle's slide area).
//
// Scene JSON fields: those of every control (see Selectable.h), fillRect, handleRect
// (references to objects with a RectTransform), direction "leftToRight" | "rightToLeft" |
// "bottomToTop" | "topToBottom", minValue, maxValue, wholeNumbers, value.
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SliderDirection.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
    ZORVIK_COMPONENT(Slider)
  public:
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    /// Emitted with the new value on each change.
    Signal<float> onValueChanged;

    void Reflect(FieldVisitor& v) override;
    float value() const { return value_; }
    /// Clamps (and rounds with wholeNumbers) `v`, moves fill and handle; `notify` false
    /// changes it without emitting onValueChanged.
    void SetValue(float v, bool notify = true);
    /// The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void Awake() override;

  private:
    RectTransform* Track() const;
    void FollowPointer(Vec2 pixel);
    void UpdateVisuals();

    float value_ = 0.f;
    float grabOffset_ = 0.f;
};

}  // namespace engine
