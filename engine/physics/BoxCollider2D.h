#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// An axis-aligned box in the object's local space (rotated and scaled with it).
class BoxCollider2D : public Collider2D {
    ZORVIK_COMPONENT(BoxCollider2D)
  public:
    /// Full width and height in local units.
    Vec2 size{1.f, 1.f};
    void Reflect(FieldVisitor& v) override;

  protected:
    bool MakeShapes(const ShapeFrame& frame, ColliderShapes& out,
                    std::string& error) const override;
    bool GeometryChanged() const override { return size != builtSize_; }
    void GeometryBuilt() override { builtSize_ = size; }

  private:
    Vec2 builtSize_;
};

}  // namespace engine
