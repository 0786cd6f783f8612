#pragma once
// Shapes a collider hands to the physics world, already placed in its body's space.
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Object.h"

namespace engine {

/// Places collider-local points (before the offset) into body space.
struct ShapeFrame {
    const Object* object = nullptr;
    b2Transform body;  ///< the body's world transform
    Vec2 offset;
    Vec2 scale{1.f, 1.f};  ///< the object's lossy scale

    b2Vec2 Point(Vec2 local) const {
        Vec2 w = object->TransformPoint(local + offset);
        return b2MulT(body, b2Vec2(w.x, w.y));
    }
    /// Circles stay round: the larger scale axis wins.
    float RadiusScale() const { return std::max(std::fabs(scale.x), std::fabs(scale.y)); }
};

struct ColliderShapes {
    std::vector<b2CircleShape> circles;
    std::vector<b2PolygonShape> polygons;

    /// Adds a convex polygon of 3..8 points; false when it is too small or degenerate for
    /// the solver (Box2D would silently put a unit box in its place).
    bool AddConvex(const b2Vec2* points, int count);
};

}  // namespace engine
