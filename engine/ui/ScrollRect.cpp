/*
 * Moves a content rectangle behind a view by dragging, gliding, springing back and scrollbars.
 * Everything rests on Bounds, which gives both rectangles for a proposed move, and on
 * CalculateOffset, which turns them into the correction that closes a gap at an edge. OnDrag
 * places the content directly; LateUpdate measures its speed meanwhile and, once the drag is over,
 * uses that speed to glide or spring back. Both go through SetContentPosition, which respects
 * locked axes and emits onValueChanged. LateUpdate ends by bringing the scrollbars in line.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {

// A tenth of a canvas unit: under a pixel at any phone's scale.
constexpr float kLanding = 0.1f;

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Pulling past an edge moves the content less the further it goes, never past the view.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.f) return 0.f;
    // Pulling 100 past the edge of a 500 view gives (1 - 1 / 1.11) * 500, about 49.5; longer pulls
    // near 500 without reaching it. The sign follows the pull.
    return (1.f - 1.f / (std::abs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
           (overStretching < 0.f ? -1.f : 1.f);
}

}  // namespace

void ScrollRect::Reflect(FieldVisitor& v) {
    v.Ref("content", content);
    v.Ref("viewport", viewport);
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
    v.Enum("movementType", movementType, kMovementTypeNames);
    v.Field("elasticity", elasticity);
    v.Field("inertia", inertia);
    v.Field("decelerationRate", decelerationRate);
    v.Ref("horizontalScrollbar", horizontalScrollbar);
    v.Ref("verticalScrollbar", verticalScrollbar);
}

// Falls back to the object's own rectangle; the result can be null, so callers check it.
RectTransform* ScrollRect::View() const {
    return viewport ? viewport : GetComponent<RectTransform>();
}

// The lambdas capture `this`, so the connections are kept for OnDisable to cut.
void ScrollRect::OnEnable() {
    if (horizontalScrollbar)
        hBar_ = horizontalScrollbar->onValueChanged.Connect(
            [this](float v) { SetNormalizedPosition(v, 0); });
    if (verticalScrollbar)
        vBar_ = verticalScrollbar->onValueChanged.Connect(
            [this](float v) { SetNormalizedPosition(v, 1); });
}

// Also drops the motion state: enabling again neither resumes an old glide nor measures speed from
// a stale position, and the rest of a drag in progress is ignored.
void ScrollRect::OnDisable() {
    hBar_.Disconnect();
    vBar_.Disconnect();
    dragging_ = false;
    hasPrev_ = false;
    velocity_ = {};
}

// `delta` is a move not yet made, so a caller can test a position before setting it. Without
// content the view stands in for it.
void ScrollRect::Bounds(Vec2 delta, UIRect& cb, UIRect& vb) const {
    RectTransform* view = View();
    vb = view ? view->CurrentRect() : UIRect{};
    cb = content ? content->CurrentRect() : vb;
    cb.min += delta;
    cb.max += delta;
    const Vec2 pivot = content ? content->pivot() : Vec2{0.5f, 0.5f};
    for (int a = 0; a < 2; ++a) {
        const float excess = At(vb.size(), a) - At(cb.size(), a);
        // Pads small content to exactly the view's size. Content 300 high in a 400 view with pivot
        // y = 1 grows by 100 at the bottom only, so it rests against the top.
        if (excess <= 0.f) continue;
        // Content smaller than the view keeps its pivot's side at the view's edge.
        At(cb.min, a) -= excess * At(pivot, a);
        At(cb.max, a) += excess * (1.f - At(pivot, a));
    }
}

// The move that would bring the content back to cover the view, or zero where it already does.
// Bounds makes the content at least as large as the view, so an axis can have a gap at one side
// only. Content whose left edge is 20 inside the view gives -20. The 0.001 margin keeps rounding
// from counting as a gap.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted || !content) return offset;
    UIRect cb, vb;
    Bounds(delta, cb, vb);
    if (horizontal) {
        const float minOffset = vb.min.x - cb.min.x, maxOffset = vb.max.x - cb.max.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        const float minOffset = vb.min.y - cb.min.y, maxOffset = vb.max.y - cb.max.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// 0 shows the left or bottom end, 1 the right or top. With content 1000, view 400 and the content
// starting 150 before the view, it is 150 / 600 = 0.25. Over-stretched content gives values
// outside 0..1.
Vec2 ScrollRect::normalizedPosition() const {
    UIRect cb, vb;
    Bounds({}, cb, vb);
    Vec2 out;
    for (int a = 0; a < 2; ++a) {
        const float hidden = At(cb.size(), a) - At(vb.size(), a);
        // With nothing hidden there is no range to divide by, so the answer snaps to one end.
        At(out, a) = hidden <= 0.001f ? (At(vb.min, a) > At(cb.min, a) ? 1.f : 0.f)
                                      : (At(vb.min, a) - At(cb.min, a)) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content) return;
    UIRect cb, vb;
    Bounds({}, cb, vb);
    const float hidden = At(cb.size(), axis) - At(vb.size(), axis);
    const float wantMin = At(vb.min, axis) - value * hidden;
    Vec2 pos = content->anchoredPosition();
    At(pos, axis) += wantMin - At(cb.min, axis);
    // Otherwise a glide in progress would carry the content away from the requested place.
    At(velocity_, axis) = 0.f;
    // A value that lands within 0.01 units of the present position neither moves the content nor
    // emits, so rounding does not cause a stream of events.
    if (std::abs(At(pos, axis) - At(content->anchoredPosition(), axis)) > 0.01f) {
        content->SetAnchoredPosition(pos);
        onValueChanged.Emit(normalizedPosition());
    }
    UpdateScrollbars(CalculateOffset({}));
}

void ScrollRect::SetContentPosition(Vec2 position) {
    // A locked axis keeps its present position, whatever the drag or glide asked for.
    if (!horizontal) position.x = content->anchoredPosition().x;
    if (!vertical) position.y = content->anchoredPosition().y;
    if (position == content->anchoredPosition()) return;
    content->SetAnchoredPosition(position);
    onValueChanged.Emit(normalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* view = View();
    if (!content || !view || !isActiveAndEnabled()) return;
    // Kept in the view's own space rather than pixels, so the content follows the finger at any
    // canvas scale or rotation.
    pointerStart_ = view->ScreenToLocal(e.position);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* view = View();
    if (!dragging_ || !content || !view) return;
    // Measured from the start of the drag, not the last event, so the edge resistance is worked
    // out afresh and does not build up.
    Vec2 position = contentStart_ + (view->ScreenToLocal(e.position) - pointerStart_);
    const Vec2 offset = CalculateOffset(position - content->anchoredPosition());
    // Puts the content exactly on the edge, which is where clamped movement stops. Elastic
    // movement then gives back the damped part of the pull: 100 past the edge of a 500 view shows
    // as about 49.5.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vec2 viewSize = view->CurrentRect().size();
        for (int a = 0; a < 2; ++a)
            if (At(offset, a) != 0.f)
                At(position, a) -= RubberDelta(At(offset, a), At(viewSize, a));
    }
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    // CurrentRect relies on the parent rectangle recorded by a layout, so there is nothing to
    // measure before the first one.
    if (!content || !View() || !content->laidOut()) return;
    const float dt = world().time.unscaledDeltaTime();
    // The speed measurement below divides by dt.
    if (dt <= 0.f) return;
    const Vec2 offset = CalculateOffset({});
    // During a drag OnDrag owns the position; a spring here would pull against the finger.
    if (!dragging_ &&
        (offset.x != 0.f || offset.y != 0.f || velocity_.x != 0.f || velocity_.y != 0.f)) {
        Vec2 position = content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            float& v = At(velocity_, a);
            if (movementType == MovementType::Elastic && At(offset, a) != 0.f) {
                // Spring back to the edge.
                const float from = At(position, a), to = from + At(offset, a);
                At(position, a) = SmoothDamp(from, to, v, elasticity, dt);
                if (std::abs(v) < 1.f) v = 0.f;
                // The spring only nears the edge: land on it once less than a pixel is left.
                if (std::abs(to - At(position, a)) < kLanding) {
                    At(position, a) = to;
                    v = 0.f;  // or what is left of it would glide on past the edge
                }
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // 0.25 leaves half after half a second. The clamp stops a rate above 1 from
                // speeding the glide up.
                v *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
                // Decay alone never reaches zero, so a speed under 1 unit per second counts as
                // stopped.
                if (std::abs(v) < 1.f) v = 0.f;
                At(position, a) += v * dt;
            } else {
                v = 0.f;
            }
        }
        // Cuts a glide that would overshoot in the same frame, so clamped content never shows a
        // gap.
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - content->anchoredPosition());
        SetContentPosition(position);
    }
    // Without an earlier position the first sample would measure a jump from a stale one.
    if (dragging_ && inertia && hasPrev_) {
        const Vec2 now = (content->anchoredPosition() - prevPosition_) / dt;
        // Blends in a part of the new speed each frame, 0.2 at dt = 0.02. This smooths uneven
        // touch moves, and a finger held still before release lets the speed die away.
        velocity_ = Vec2::Lerp(velocity_, now, std::min(1.f, dt * 10.f));
    }
    // Recorded on frames without a drag too, so a new drag's first sample spans one frame.
    prevPosition_ = content->anchoredPosition();
    hasPrev_ = true;
    // Worked out again, since the content may have moved after `offset` was taken.
    UpdateScrollbars(CalculateOffset({}));
}

void ScrollRect::UpdateScrollbars(Vec2 offset) {
    UIRect cb, vb;
    Bounds({}, cb, vb);
    const Vec2 pos = normalizedPosition();
    Scrollbar* bars[2] = {horizontalScrollbar, verticalScrollbar};
    for (int a = 0; a < 2; ++a) {
        if (!bars[a]) continue;
        // A view of 400 over content of 1000 gives a handle of 0.4; pulled 50 past the edge it is
        // 350 / 1000 = 0.35. Empty content gets a full handle instead of a division by zero.
        const float csize = At(cb.size(), a);
        // Over-stretched content shrinks the handle, as the view shows less of it.
        bars[a]->SetSize(csize > 0.f ? (At(vb.size(), a) - std::abs(At(offset, a))) / csize : 1.f);
        bars[a]->SetValue(At(pos, a), false);
    }
}

}  // namespace engine
