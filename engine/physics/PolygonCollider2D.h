#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// A simple polygon (convex or not, either winding) in the object's local space; concave
/// outlines and outlines of more than eight points are split into triangles.
class PolygonCollider2D : public Collider2D {
    ZORVIK_COMPONENT(PolygonCollider2D)
  public:
    /// Outline in local units, at least three points.
    std::vector<Vec2> points;
    void Reflect(FieldVisitor& v) override;

  protected:
    bool MakeShapes(const ShapeFrame& frame, ColliderShapes& out,
                    std::string& error) const override;
    bool GeometryChanged() const override { return points != builtPoints_; }
    void GeometryBuilt() override { builtPoints_ = points; }

  private:
    std::vector<Vec2> builtPoints_;
};

}  // namespace engine
