/*
 * Builds one circle in body space, rejecting a scaled radius below Box2D's linear slop.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/ColliderShapes.h"

namespace engine {

void CircleCollider2D::Reflect(FieldVisitor& v) {
    Collider2D::Reflect(v);
    v.Field("radius", radius, kSizeRange);
}

bool CircleCollider2D::MakeShapes(const ShapeFrame& frame, ColliderShapes& out,
                                  std::string& error) const {
    float r = radius * frame.RadiusScale();
    // Negated so that a NaN radius fails too; 0.5 under scale {2, -3} gives 1.5 and passes.
    if (!(r >= b2_linearSlop)) {
        error = "radius must be positive";
        return false;
    }
    b2CircleShape c;
    c.m_p = frame.Point({0.f, 0.f});
    c.m_radius = r;
    out.circles.push_back(c);
    return true;
}

}  // namespace engine
