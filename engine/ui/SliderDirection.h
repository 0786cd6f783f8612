#pragma once
// The direction sliders and scroll bars grow in, and the geometry both share: a handle that
// moves along one axis of its parent (the track).
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

inline constexpr EnumName kSliderDirectionNames[] = {
    {"leftToRight", 0}, {"rightToLeft", 1}, {"bottomToTop", 2}, {"topToBottom", 3}};

/// 0 for the horizontal directions, 1 for the vertical ones.
inline int AxisOf(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
/// Growing right-to-left or top-to-bottom.
inline bool IsReversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

/// Places `part` between fractions `from` and `to` of its track along `axis` (its anchors'
/// other axis kept).
void SpanAlong(RectTransform& part, int axis, float from, float to);
/// The track a handle (or fill) moves in: the RectTransform of its parent, else `fallback`.
RectTransform* TrackOf(const RectTransform* part, RectTransform* fallback);
/// Canvas units along `axis` from the handle's centre to window pixel `pixel`, when the pixel
/// lies on the handle (a finger grabbing it keeps that distance); 0 otherwise.
float GrabOffset(const RectTransform& track, const RectTransform* handle, Vec2 pixel, int axis);
/// Canvas units along `axis` from the track's start edge to window pixel `pixel`, and the
/// track's length. False when the track has not been laid out or has no length.
bool AlongTrack(const RectTransform& track, Vec2 pixel, int axis, float& along, float& length);

}  // namespace engine
