#pragma once
// Base of the 2D colliders. A collider with no Rigidbody2D on its object or a parent is
// static: it gets a static body of its own that follows its object's transform. Disabling the
// component (or its object) takes it out of contacts and queries.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/PhysicsComponent.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
struct ColliderShapes;
struct ShapeFrame;

class Collider2D : public PhysicsComponent {
  public:
    ~Collider2D() override;

    // Authored; changes take effect at the next physics step.
    /// Reports overlaps (OnTrigger*) instead of colliding.
    bool isTrigger = false;
    /// Centre of the shape in the object's local space.
    Vec2 offset;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    /// The body this collider is a shape of (own object or a parent), or null when static.
    Rigidbody2D* attachedRigidbody() const;
    /// The collider has shapes in the physics world (it takes part in contacts and queries).
    bool simulated() const { return !fixtures_.empty(); }
    /// Box2D fixtures, owned by the physics world.
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

  protected:
    /// Appends the collider's convex pieces in body space through `frame`; false with
    /// `error` set when the authored geometry cannot make a shape.
    virtual bool MakeShapes(const ShapeFrame& frame, ColliderShapes& out,
                            std::string& error) const = 0;
    /// The authored geometry differs from what was last built.
    virtual bool GeometryChanged() const = 0;
    /// Remembers the authored geometry as built.
    virtual void GeometryBuilt() = 0;

  private:
    friend class PhysicsWorld;
    friend class ContactRecorder;
    std::vector<b2Fixture*> fixtures_;
    b2Body* ownBody_ = nullptr;        // static body of a collider without a Rigidbody2D
    Rigidbody2D* body_ = nullptr;      // the body the fixtures sit on, when not static
    int layer_ = 0;                    // layer the fixtures were filtered with
    std::uint64_t syncedVersion_ = 0;  // own body: object's version; else relative version
    std::uint64_t bodyVersion_ = 0;    // version of the body's object when last looked at
    std::uint64_t hierarchy_ = 0;      // the world's hierarchy version when a body was looked for
    Vec2 builtScale_;
    Vec2 builtOffset_;
    bool builtTrigger_ = false;
    bool built_ = false;       // shapes were attempted (an authoring error leaves none)
    bool rebuilding_ = false;  // contacts ended by a rebuild may resume without callbacks
};

}  // namespace engine
