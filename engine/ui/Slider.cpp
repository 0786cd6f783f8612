/*
 * Maps a value in a range to anchor fractions for the fill and handle, and pointer positions back
 * to a value. Presses and drags go through FollowPointer and SetNormalizedValue into SetValue, the
 * one place where the value is limited, stored, shown and announced. A press on the handle stores
 * its offset and leaves the value alone until a drag follows.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Reflect(FieldVisitor& v) {
    ReflectSelectable(v);
    v.Ref("fillRect", fillRect);
    v.Ref("handleRect", handleRect);
    v.Enum("direction", direction, kSliderDirectionNames);
    v.Field("minValue", minValue);
    v.Field("maxValue", maxValue);
    v.Field("wholeNumbers", wholeNumbers);
    v.Field("value", value_);
}

void Slider::Awake() {
    // Runs the loaded value through the limits and places the parts without notifying listeners.
    SetValue(value_, false);
}

void Slider::SetValue(float v, bool notify) {
    // std::clamp needs ordered bounds, while minValue may lie above maxValue for a slider that
    // counts down.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Emit(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A descending one works: from 10 to 0, the value 7.5
    // gives 0.25.
    if (maxValue == minValue) return 0.f;
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t, bool notify) {
    SetValue(Lerp(minValue, maxValue, Clamp01(t)), notify);
}

void Slider::UpdateVisuals() {
    const int a = AxisOf(direction);
    const bool back = IsReversed(direction);
    float t = normalizedValue();
    // Reversed directions measure from the far edge: a normalized 0.25 puts the handle at 0.75 and
    // the fill from 0.75 to 1.
    if (back) t = 1.f - t;
    if (fillRect) SpanAlong(*fillRect, a, back ? t : 0.f, back ? 1.f : t);
    if (handleRect) SpanAlong(*handleRect, a, t, t);
}

RectTransform* Slider::Track() const {
    return TrackOf(handleRect ? handleRect : fillRect, GetComponent<RectTransform>());
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // Grabbing the handle keeps it under the finger where it was taken; a tap elsewhere on
    // the track jumps there.
    RectTransform* track = Track();
    grabOffset_ = track ? GrabOffset(*track, handleRect, e.position, AxisOf(direction)) : 0.f;
    if (grabOffset_ == 0.f) FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) FollowPointer(e.position);
}

void Slider::FollowPointer(Vec2 pixel) {
    RectTransform* track = Track();
    float along = 0.f, length = 0.f;
    if (!track || !AlongTrack(*track, pixel, AxisOf(direction), along, length)) return;
    // AlongTrack has already ruled out a zero length. With a grab offset of 3, a pointer 53 along
    // a track of 200 gives 0.25; results outside 0..1 are clamped by SetNormalizedValue.
    const float t = (along - grabOffset_) / length;
    SetNormalizedValue(IsReversed(direction) ? 1.f - t : t);
}

}  // namespace engine
