#pragma once
// A simulated body. Colliders on its object and on children without a body of their own
// become its shapes. Writing the object's transform teleports the body (and wakes it); after
// each step the simulated pose is written back to the object.
#include <cstdint>

#include "engine/physics/PhysicsComponent.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

/// Interpolate (the default): from the frame's last step to the next frame's first, the object
/// shows the body between its last two poses (one step behind, smooth at any display rate):
/// Update, LateUpdate, routines and drawing see that pose; FixedUpdate and position() see the
/// simulated one. A body placed by game code shows that place (a jump stays a jump). None: the
/// object shows the pose of the last step. Static bodies never move, so neither applies.
enum class RigidbodyInterpolation2D { None = 0, Interpolate = 1 };

class Rigidbody2D : public PhysicsComponent {
    ZORVIK_COMPONENT(Rigidbody2D)
  public:
    ~Rigidbody2D() override;

    // Authored; changes take effect at the next physics step.
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    /// Kilograms, spread over the shapes by area (at least 0.0001).
    float mass = 1.f;
    /// Linear and angular damping per second.
    float linearDrag = 0.f;
    float angularDrag = 0.05f;
    float gravityScale = 1.f;
    bool freezeRotation = false;
    RigidbodyInterpolation2D interpolation = RigidbodyInterpolation2D::Interpolate;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Linear velocity in world units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    /// Angular velocity in degrees per second (counter-clockwise positive).
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// The body's world position and rotation (degrees); the object's while not simulated.
    Vec2 position() const;
    float rotation() const;
    /// Moves the body to `p` (world units) during the next step, sweeping through contacts
    /// instead of teleporting (a jump longer than Box2D's per-step cap of 2 units teleports);
    /// without a simulated body the object is placed at once.
    void MovePosition(Vec2 p);
    void WakeUp();
    bool IsAwake() const;
    /// The body has a Box2D body (enabled, active and a physics world exists).
    bool simulated() const { return body_ != nullptr; }
    /// The Box2D body, owned by the physics world; null while not simulated.
    b2Body* body() const { return body_; }

  private:
    friend class PhysicsWorld;
    struct Applied {
        RigidbodyType2D type;
        float mass, linearDrag, angularDrag, gravityScale;
        bool freezeRotation;
        bool operator==(const Applied&) const = default;
    };
    Applied Wanted() const {
        return {bodyType, mass, linearDrag, angularDrag, gravityScale, freezeRotation};
    }

    b2Body* body_ = nullptr;
    Applied applied_{};
    std::uint64_t syncedVersion_ = 0;
    // Velocity set while not simulated, applied when the body is made.
    Vec2 velocity_;
    float angularVelocity_ = 0.f;
    bool moving_ = false;
    Vec2 moveTarget_;
    Vec2 velocityBeforeMove_;
    // The poses before and after the last step, for interpolation.
    Vec2 prevPos_, curPos_;
    float prevRot_ = 0.f, curRot_ = 0.f;
    bool hasPoses_ = false;
    // The pose last written to the object, to tell the parts game code changed since.
    Vec2 shownPos_;
    float shownRot_ = 0.f;
};

}  // namespace engine
