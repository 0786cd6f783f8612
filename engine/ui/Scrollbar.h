#pragma once
// A bar whose handle shows which part of a scroll view's content is in view: `size` is the
// handle's share of the track (0..1), `value` its place (0..1, from the start edge). Dragging
// the handle, or tapping the track (the handle jumps there), changes the value.
//
// Scene JSON fields: those of every control (see Selectable.h), handleRect (reference to an
// object with a RectTransform, inside the track), direction "leftToRight" | "rightToLeft" |
// "bottomToTop" | "topToBottom", value, size.
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SliderDirection.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable {
    ZORVIK_COMPONENT(Scrollbar)
  public:
    RectTransform* handleRect = nullptr;
    SliderDirection direction = SliderDirection::BottomToTop;
    /// Emitted with the new value when a finger changes it, or SetValue with notify.
    Signal<float> onValueChanged;

    void Reflect(FieldVisitor& v) override;
    float value() const { return value_; }
    float size() const { return size_; }
    /// Clamps to 0..1 and moves the handle; `notify` false changes it silently.
    void SetValue(float v, bool notify = true);
    /// The handle's share of the track, clamped to 0..1.
    void SetSize(float s);

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void Awake() override;

  private:
    RectTransform* Track() const;
    void FollowPointer(Vec2 pixel);
    void UpdateVisuals();

    float value_ = 0.f;
    float size_ = 0.2f;
    float grabOffset_ = 0.f;
};

}  // namespace engine
