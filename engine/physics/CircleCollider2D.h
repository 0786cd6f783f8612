#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// A circle around the offset; the larger axis of the object's scale scales the radius.
class CircleCollider2D : public Collider2D {
    ZORVIK_COMPONENT(CircleCollider2D)
  public:
    /// Local units.
    float radius = 0.5f;
    void Reflect(FieldVisitor& v) override;

  protected:
    bool MakeShapes(const ShapeFrame& frame, ColliderShapes& out,
                    std::string& error) const override;
    bool GeometryChanged() const override { return radius != builtRadius_; }
    void GeometryBuilt() override { builtRadius_ = radius; }

  private:
    float builtRadius_ = 0.f;
};

}  // namespace engine
