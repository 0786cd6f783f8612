#pragma once
// A scroll view: a finger drags `content` inside `viewport` (a drag starts past the drag
// threshold, so a tap on a button in the content still clicks). Released, the content glides
// on with its speed and slows by `decelerationRate` (the share of the speed left after one
// second); pulled past an edge it stretches with resistance ("elastic") and springs back in
// about `elasticity` seconds, or stops at the edge ("clamped"). Scroll bars follow and can be
// dragged. Runs on real time. The content must not be turned or scaled against the viewport.
//
// Scene JSON fields: content, viewport (references to objects with a RectTransform; the
// viewport defaults to this object and should carry a RectMask), horizontal, vertical,
// movementType "unrestricted" | "elastic" | "clamped", elasticity (seconds), inertia,
// decelerationRate (0..1), horizontalScrollbar, verticalScrollbar (references to Scrollbars).
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

inline constexpr EnumName kMovementTypeNames[] = {
    {"unrestricted", 0}, {"elastic", 1}, {"clamped", 2}};

class ScrollRect : public Component, public PointerHandler {
    ZORVIK_COMPONENT(ScrollRect)
  public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Scrollbar* horizontalScrollbar = nullptr;
    Scrollbar* verticalScrollbar = nullptr;
    /// Emitted with normalizedPosition whenever the content moves.
    Signal<Vec2> onValueChanged;

    void Reflect(FieldVisitor& v) override;

    /// The content's place, 0..1 per axis: x 0 = left edge in view, y 0 = bottom in view,
    /// 1 = top in view.
    Vec2 normalizedPosition() const;
    /// Scrolls there at once (stops any glide on that axis).
    void SetNormalizedPosition(float value, int axis);
    Vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    /// Stops a glide or a spring-back.
    void StopMovement() { velocity_ = {}; }

    bool HandlesDrag() const override { return true; }
    void OnInitializePotentialDrag(const PointerEventData&) override { velocity_ = {}; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData&) override { dragging_ = false; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    RectTransform* View() const;
    /// Content bounds (at least the view's size, around the content's pivot) moved by
    /// `delta`, and the view's, in the viewport's layout space.
    void Bounds(Vec2 delta, UIRect& contentBounds, UIRect& viewBounds) const;
    /// How far the content (moved by `delta`) must go to sit inside its bounds.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    void UpdateScrollbars(Vec2 offset);

    Vec2 velocity_;
    Vec2 prevPosition_;
    Vec2 pointerStart_, contentStart_;
    bool dragging_ = false;
    bool hasPrev_ = false;
    Connection hBar_, vBar_;
};

}  // namespace engine
