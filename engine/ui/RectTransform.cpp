/*
 * Works out an element's rectangle from its anchors, offsets and parent, and maps points between
 * window pixels and the element's space. ApplyLayout stores the parent rectangle and safe area,
 * which lets CurrentRect answer again after a field changes between layouts. The pixel maps also
 * need the canvas and the matrix given to SetToCanvas, so they are meaningful only after a layout.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

void RectTransform::Reflect(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin_);
    v.Field("anchorMax", anchorMax_);
    v.Field("pivot", pivot_);
    v.Field("anchoredPosition", anchoredPosition_);
    v.Field("sizeDelta", sizeDelta_);
    // The offsets are another spelling of anchoredPosition and sizeDelta: a file may use
    // either; offsets it gives win.
    Vec2 lo = offsetMin(), hi = offsetMax();
    const Vec2 lo0 = lo, hi0 = hi;
    v.Field("offsetMin", lo);
    v.Field("offsetMax", hi);
    // Unchanged offsets are not written back, which would recompute the size and position for
    // nothing. Moving the lower corner keeps the upper one, so `hi` still holds for the next line.
    if (!(lo == lo0)) SetOffsetMin(lo);
    if (!(hi == hi0)) SetOffsetMax(hi);
    v.Field("fitSafeArea", fitSafeArea_);
    // Fields written by a visitor bypass the setters.
    if (attached()) gameObject().MarkChanged();
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Mul(sizeDelta_, pivot_);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Mul(sizeDelta_, Vec2{1.f - pivot_.x, 1.f - pivot_.y});
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // Read first, because a new size moves both corners. With pivot 0.5, size 100 and position 0,
    // setting -70 gives size 120 and position -10, and the upper offset stays 50.
    const Vec2 hi = offsetMax();
    SetSizeDelta(hi - v);
    SetAnchoredPosition(v + Mul(sizeDelta_, pivot_));
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 lo = offsetMin();
    SetSizeDelta(v - lo);
    SetAnchoredPosition(lo + Mul(sizeDelta_, pivot_));
}

UIRect RectTransform::RectIn(const UIRect& parent) const {
    const UIRect a{parent.At(anchorMin_), parent.At(anchorMax_)};
    return {a.min + offsetMin(), a.max + offsetMax()};
}

UIRect RectTransform::Clamped(UIRect r) const {
    if (!fitSafeArea_ || !hasSafeArea_) return r;
    r.min = {std::max(r.min.x, safeArea_.min.x), std::max(r.min.y, safeArea_.min.y)};
    // The upper corner never drops below the lower one: an element wholly outside the safe area
    // ends with zero size, not a negative one.
    r.max = {std::max(r.min.x, std::min(r.max.x, safeArea_.max.x)),
             std::max(r.min.y, std::min(r.max.y, safeArea_.max.y))};
    return r;
}

UIRect RectTransform::CurrentRect() const {
    return Clamped(RectIn(parentRect_));
}

UIRect RectTransform::ApplyLayout(Canvas& canvas, const UIRect& parent, Vec2 parentPivot,
                                  const UIRect* safeArea) {
    canvas_ = &canvas;
    parentRect_ = parent;
    hasSafeArea_ = safeArea != nullptr;
    if (safeArea) safeArea_ = *safeArea;
    Object& o = gameObject();
    const Vec3 local = o.localPosition();
    // Whatever differs from the position written last time was moved from outside. If 0 was
    // written and a tween set 5, anchoredPosition gains 5.
    const Vec2 moved = local.xy() - writtenLocal_;
    if (moved.x != 0.f || moved.y != 0.f) anchoredPosition_ += moved;
    rect_ = CurrentRect();
    // Taken from the clamped rectangle, so a shift made by the safe area is not mistaken for an
    // outside move at the next layout.
    writtenLocal_ = rect_.At(pivot_) - parentPivot;
    if (!(writtenLocal_ == local.xy())) o.SetLocalPosition({writtenLocal_, local.z});
    return rect_;
}

Vec2 RectTransform::ScreenToLocal(Vec2 pixel) const {
    if (!canvas_) return pixel;
    return Inverse(toCanvas_).Apply(canvas_->ScreenToCanvas(pixel));
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const {
    if (!canvas_) return local;
    return canvas_->CanvasToScreen(toCanvas_.Apply(local));
}

bool RectTransform::ContainsScreenPoint(Vec2 pixel) const {
    // An element scaled to zero has no inverse map and contains no point.
    return canvas_ && Invertible(toCanvas_) && rect_.Contains(ScreenToLocal(pixel));
}

}  // namespace engine
