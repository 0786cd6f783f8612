#pragma once
// A spring between this object's Rigidbody2D and another body (or a fixed world point), on
// Box2D's distance joint: it pulls towards `distance` both ways and never goes rigid unless
// the frequency is zero.
#include "engine/physics/PhysicsComponent.h"

class b2DistanceJoint;

namespace engine {

class Rigidbody2D;

class SpringJoint2D : public PhysicsComponent {
    ZORVIK_COMPONENT(SpringJoint2D)
  public:
    ~SpringJoint2D() override;

    // Authored; changes take effect at the next physics step.
    /// The other end's body; null ties the spring to the world point `connectedAnchor`.
    Rigidbody2D* connectedBody = nullptr;
    /// This end, in the body's local space.
    Vec2 anchor;
    /// The other end, in the connected body's local space (world units without a body).
    Vec2 connectedAnchor;
    /// Rest length in world units (at least Box2D's linear slop, 0.005).
    float distance = 0.005f;
    /// Take the rest length from the anchors' distance each time the joint is made.
    bool autoConfigureDistance = true;
    /// Oscillation frequency in hertz; zero (or less) makes the joint a rigid rod.
    float frequency = 1.f;
    /// 0 = no damping, 1 = critical damping; below 0 counts as 0.
    float dampingRatio = 0.f;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    /// The Box2D joint, owned by the physics world; null while not simulated.
    b2DistanceJoint* joint() const { return joint_; }

  private:
    friend class PhysicsWorld;
    friend class ContactRecorder;
    struct Applied {
        Rigidbody2D* connectedBody;
        Vec2 anchor, connectedAnchor;
        float distance, frequency, dampingRatio;
        bool operator==(const Applied&) const = default;
    };
    Applied Wanted() const {
        return {connectedBody, anchor, connectedAnchor, distance, frequency, dampingRatio};
    }

    b2DistanceJoint* joint_ = nullptr;
    Applied applied_{};
    float appliedMassA_ = 0.f, appliedMassB_ = 0.f;
    bool reported_ = false;  // the missing body was logged once
};

}  // namespace engine
