#pragma once
// Rectangles and affine maps of the UI, in canvas units (reference pixels, origin at the
// canvas's bottom-left, y up) unless a name says pixels.
#include "engine/core/Math.h"
#include "engine/render/ShapeMesh.h"

namespace engine {

/// An axis-aligned rectangle from `min` (bottom-left) to `max` (top-right).
struct UIRect {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    /// The point at fractions `t` of the rectangle ((0, 0) bottom-left, (1, 1) top-right).
    Vec2 At(Vec2 t) const { return {Lerp(min.x, max.x, t.x), Lerp(min.y, max.y, t.y)}; }
    /// Edges count as inside.
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    /// The common part (an empty rectangle, min == max, when they do not meet).
    UIRect Intersect(const UIRect& o) const;
    bool operator==(const UIRect&) const = default;
};

/// `outer` after `inner`: Compose(outer, inner).Apply(p) == outer.Apply(inner.Apply(p)).
Affine2 Compose(const Affine2& outer, const Affine2& inner);
/// The inverse map; the identity when `m` cannot be inverted (a zero scale).
Affine2 Inverse(const Affine2& m);
/// Whether `m` can be inverted (no zero scale on either axis).
bool Invertible(const Affine2& m);
/// Rotation by `degrees` and scale by `scale` about `pivot`.
Affine2 AboutPivot(Vec2 pivot, float degrees, Vec2 scale);
/// The bounding box of `r` mapped through `m`.
UIRect Bounds(const Affine2& m, const UIRect& r);

/// Moves `current` towards `target` like a critically damped spring reaching it in about
/// `smoothTime` seconds; `velocity` (units per second) is carried between calls. `dt` > 0.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace engine
