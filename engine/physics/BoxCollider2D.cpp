/*
 * Places a box's four corners in body space and lets the convex check decide whether they make a
 * polygon.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/ColliderShapes.h"

namespace engine {

void BoxCollider2D::Reflect(FieldVisitor& v) {
    Collider2D::Reflect(v);
    v.Field("size", size, kSizeRange);
}

bool BoxCollider2D::MakeShapes(const ShapeFrame& frame, ColliderShapes& out,
                               std::string& error) const {
    // Size {2, 1} gives corners at x ±1 and y ±0.5 before the offset.
    Vec2 h = size * 0.5f;
    b2Vec2 corners[4] = {frame.Point({-h.x, -h.y}), frame.Point({h.x, -h.y}),
                         frame.Point({h.x, h.y}), frame.Point({-h.x, h.y})};
    if (out.AddConvex(corners, 4)) return true;
    error = "size must be positive on both axes";
    return false;
}

}  // namespace engine
