/*
 * Supplies the one-axis geometry for dragging a handle: writing anchors along the axis, finding
 * the track, and measuring a pointer against the handle or the track's start.
 */
#include "engine/ui/SliderDirection.h"

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float At(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

void SpanAlong(RectTransform& part, int axis, float from, float to) {
    Vec2 lo = part.anchorMin(), hi = part.anchorMax();
    (axis == 0 ? lo.x : lo.y) = from;
    (axis == 0 ? hi.x : hi.y) = to;
    part.SetAnchorMin(lo);
    part.SetAnchorMax(hi);
}

RectTransform* TrackOf(const RectTransform* part, RectTransform* fallback) {
    if (part && part->gameObject().parent())
        if (auto* p = part->gameObject().parent()->GetComponent<RectTransform>()) return p;
    return fallback;
}

float GrabOffset(const RectTransform& track, const RectTransform* handle, Vec2 pixel, int axis) {
    // Callers read 0 as "handle not grabbed" and move the handle to the pointer.
    if (!handle || !handle->ContainsScreenPoint(pixel)) return 0.f;
    return At(track.ScreenToLocal(pixel), axis) - At(handle->CurrentRect().center(), axis);
}

bool AlongTrack(const RectTransform& track, Vec2 pixel, int axis, float& along, float& length) {
    if (!track.laidOut()) return false;
    const UIRect r = track.CurrentRect();
    length = At(r.size(), axis);
    // Local coordinates need not start at the edge: with r.min at -50, a local 0 is 50 along. The
    // result may fall outside 0..length, so callers clamp.
    along = At(track.ScreenToLocal(pixel), axis) - At(r.min, axis);
    return length > 0.f;
}

}  // namespace engine
