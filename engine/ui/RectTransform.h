#pragma once
// The rectangle of a UI element inside its parent's (see the canvas's layout rules):
//   anchor rectangle A = parent.min + anchorMin * parent.size .. parent.min + anchorMax *
//   parent.size the element's rectangle R = A.min + offsetMin .. A.max + offsetMax sizeDelta =
//   offsetMax - offsetMin (R.size = A.size + sizeDelta) anchoredPosition = (R.min + pivot * R.size)
//   - lerp(A.min, A.max, pivot)
// Rotation and scale come from the object's transform and apply about the pivot; they do not
// change R, but drawing and touches see the turned rectangle. The object's local position is
// kept at the pivot relative to the parent's pivot: a change written to it (a move or shake
// tween, code) moves the element by that much, as a change of anchoredPosition at the next
// layout. Place elements with anchoredPosition, not with the object's "position".
//
// Scene JSON fields: anchorMin, anchorMax, pivot ([x, y] fractions, 0..1), anchoredPosition,
// sizeDelta ([x, y] canvas units), or instead offsetMin and offsetMax, and fitSafeArea (true:
// the rectangle is pulled inside the device's safe area; for a screen's main group).
// Example: {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
//           "pivot": [0.5, 0], "offsetMin": [60, 40], "offsetMax": [-60, 120]}
#include "engine/core/Component.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UIParts.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
    ZORVIK_COMPONENT(RectTransform)
  public:
    // The fields are written through setters: a canvas lays itself out again only when one of
    // its elements changed (see Object::changeVersion).
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    bool fitSafeArea() const { return fitSafeArea_; }
    void SetAnchorMin(Vec2 v) { Set(anchorMin_, v); }
    void SetAnchorMax(Vec2 v) { Set(anchorMax_, v); }
    /// Both anchors at `v`.
    void SetAnchors(Vec2 v) {
        Set(anchorMin_, v);
        Set(anchorMax_, v);
    }
    void SetPivot(Vec2 v) { Set(pivot_, v); }
    void SetAnchoredPosition(Vec2 v) { Set(anchoredPosition_, v); }
    void SetSizeDelta(Vec2 v) { Set(sizeDelta_, v); }
    void SetFitSafeArea(bool v) { Set(fitSafeArea_, v); }

    void Reflect(FieldVisitor& v) override;

    /// offsetMin = anchoredPosition - sizeDelta * pivot, canvas units.
    Vec2 offsetMin() const;
    /// offsetMax = anchoredPosition + sizeDelta * (1 - pivot), canvas units.
    Vec2 offsetMax() const;
    /// Moves the lower-left corner only (the upper-right one stays), canvas units.
    void SetOffsetMin(Vec2 v);
    /// Moves the upper-right corner only (the lower-left one stays), canvas units.
    void SetOffsetMax(Vec2 v);

    /// R for a parent rectangle `parent` (canvas units), before the safe area.
    UIRect RectIn(const UIRect& parent) const;

    // Geometry of the last layout (the frame lays out before Update and before drawing).
    /// Laid out at least once since it became active in a canvas.
    bool laidOut() const { return canvas_ != nullptr; }
    /// The canvas it was laid out in (null before that).
    Canvas* canvas() const { return canvas_; }
    /// R at the last layout, canvas units (not turned by rotation or scale).
    UIRect rect() const { return rect_; }
    /// R from the parent's rectangle of the last layout and the fields as they are now (a
    /// control that moves its content reads this between layouts).
    UIRect CurrentRect() const;
    /// This element's layout space (that of rect()) to canvas units, with the rotations and
    /// scales of the element and its parents.
    const Affine2& toCanvas() const { return toCanvas_; }
    /// A window pixel to this element's layout space (null map before the first layout).
    Vec2 ScreenToLocal(Vec2 pixel) const;
    /// A point of this element's layout space to window pixels.
    Vec2 LocalToScreen(Vec2 local) const;
    /// Whether window pixel `pixel` falls inside the turned rectangle.
    bool ContainsScreenPoint(Vec2 pixel) const;

    /// Called by the canvas's layout: records the results and keeps the object's local
    /// position at the pivot. Returns the rectangle to lay the children out in.
    UIRect ApplyLayout(Canvas& canvas, const UIRect& parent, Vec2 parentPivot,
                       const UIRect* safeArea);
    /// Called by the canvas's layout once the element's map to canvas units is known.
    void SetToCanvas(const Affine2& m) { toCanvas_ = m; }
    /// The object's UI components, for the canvas's layout.
    UIParts& parts() { return parts_; }

  private:
    template <class T>
    void Set(T& field, const T& v) {
        if (field == v) return;
        field = v;
        if (attached()) gameObject().MarkChanged();
    }
    UIRect Clamped(UIRect r) const;
    void OnDisable() override { canvas_ = nullptr; }

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100.f, 100.f};
    bool fitSafeArea_ = false;
    Canvas* canvas_ = nullptr;
    UIRect rect_;
    UIRect parentRect_;
    UIRect safeArea_;
    bool hasSafeArea_ = false;
    Affine2 toCanvas_;
    Vec2 writtenLocal_;
    UIParts parts_;
};

}  // namespace engine
