/*
 * Converts between a value with a handle size, both fractions of 0..1, and the handle's anchors
 * inside its track. A press records how far from the handle's centre it landed, and later drags
 * subtract that distance before FollowPointer turns the pointer's place into a value. Pointer
 * input and calls from code both end in SetValue, which stores, redraws and then notifies.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void Scrollbar::Reflect(FieldVisitor& v) {
    ReflectSelectable(v);
    v.Ref("handleRect", handleRect);
    v.Enum("direction", direction, kSliderDirectionNames);
    v.Field("value", value_);
    v.Field("size", size_);
}

void Scrollbar::Awake() {
    // Reflect stores the loaded numbers unclamped, and SetValue places the handle using the size,
    // so the size is fixed first.
    size_ = Clamp01(size_);
    SetValue(value_, false);
}

void Scrollbar::SetValue(float v, bool notify) {
    v = Clamp01(v);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Emit(value_);
}

void Scrollbar::SetSize(float s) {
    size_ = Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    if (!handleRect) return;
    // Only the part not covered by the handle is travel: value 0.5 with size 0.2 spans 0.4 to 0.6.
    float start = value_ * (1.f - size_);
    if (IsReversed(direction)) start = 1.f - size_ - start;
    SpanAlong(*handleRect, AxisOf(direction), start, start + size_);
}

RectTransform* Scrollbar::Track() const {
    return TrackOf(handleRect, GetComponent<RectTransform>());
}

void Scrollbar::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // A finger on the handle drags it from where it took it; a tap on the track brings the
    // handle's centre there.
    RectTransform* track = Track();
    grabOffset_ = track ? GrabOffset(*track, handleRect, e.position, AxisOf(direction)) : 0.f;
    if (grabOffset_ == 0.f) FollowPointer(e.position);
}

void Scrollbar::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) FollowPointer(e.position);
}

void Scrollbar::FollowPointer(Vec2 pixel) {
    RectTransform* track = Track();
    float along = 0.f, length = 0.f;
    if (!track || !AlongTrack(*track, pixel, AxisOf(direction), along, length)) return;
    const float free = length * (1.f - size_);
    // A handle that fills the track has no travel, and the division below would be by zero.
    if (free <= 0.f) return;
    const float t = (along - grabOffset_ - length * size_ * 0.5f) / free;
    SetValue(IsReversed(direction) ? 1.f - t : t);
}

}  // namespace engine
