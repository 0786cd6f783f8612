#pragma once
// The physics layer: owns the Box2D world and steps it once per fixed step.
//
// Each step: pending shapes and joints are built, changed transforms, layers and authored
// fields are pushed to Box2D (moved bodies are woken, and so are bodies a moved static
// collider now overlaps), the world steps, dynamic and kinematic poses are written back to
// their objects, then contacts are dispatched to the enabled components of both objects
// (and of a collider's body object when that differs): OnCollisionEnter2D/Exit2D for solid
// pairs, OnTriggerEnter2D, OnTriggerStay2D (each later step while they overlap) and
// OnTriggerExit2D for pairs with a trigger. Callbacks may destroy objects or disable
// colliders. Disabling or destroying a collider ends its pairs: exits follow, except for a
// pair whose enter had not been told yet, which is never reported.
//
// Box2D makes no contact between two bodies that are not dynamic (kinematic–static pairs,
// triggers included): whatever must touch needs one dynamic body.
//
// It registers itself with its World as the physics service and a system, and leaves both when
// it goes.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

class Collider2D;
class PhysicsComponent;
class Rigidbody2D;
class SpringJoint2D;

class PhysicsWorld : public System {
  public:
    /// Becomes `world`'s physics service and system; not owned by it.
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    World& world() const { return world_; }
    /// World units per second squared; default (0, -9.81).
    Vec2 gravity() const;
    void SetGravity(Vec2 g);
    int velocityIterations = 8;
    int positionIterations = 3;

    /// Syncs, steps `dt` seconds, writes poses back and dispatches contacts.
    void FixedStep(float dt) override;
    /// Puts interpolated bodies' objects back at their simulated poses (unless game code moved
    /// them since they were drawn: that move wins and reaches the body at the next step).
    void BeforeFixedSteps() override;
    /// Places interpolated bodies' objects between their last two poses.
    void AfterFixedSteps() override;
    /// Pushes changed transforms, layers and authored fields to Box2D without stepping (the
    /// step does it first). Queries see transforms as of the last step or this call.
    void SyncTransforms();
    /// Makes the shapes of colliders enabled since the last step (queries call it).
    void BuildPending();
    /// A number that grows whenever a shape on a layer of `layerMask` is made, removed,
    /// moved, turned or rebuilt, or its object's layer is written: two equal readings mean
    /// every query on those layers would answer as before. Builds waiting shapes first.
    std::uint64_t ShapesVersion(std::uint32_t layerMask);
    /// The shape changes so far, as ShapesStill reads them. Builds waiting shapes first.
    std::uint64_t ShapesReading();
    /// True when no shape on a layer of `layerMask` overlapping the box from `lower` to
    /// `upper` was made, removed, moved, turned or rebuilt, nor came onto or left those layers,
    /// since `reading` was taken; `reading` is then brought up to now. A query within the box
    /// whose answer did not hang on the order the broad-phase tree holds its shapes in (see
    /// Physics2D::Raycast) would still answer the same. Builds waiting shapes first.
    bool ShapesStill(std::uint64_t& reading, std::uint32_t layerMask, Vec2 lower, Vec2 upper);

    /// The Box2D world (for queries); owned here.
    b2World& box2d() { return *b2_; }
    const b2World& box2d() const { return *b2_; }
    /// Collider of a fixture made by this layer (never null for those).
    static Collider2D* ColliderOf(const b2Fixture* f);
    /// The fixture takes part in queries with this layer mask.
    static bool InMask(const b2Fixture* f, std::uint32_t layerMask);
    /// The two colliders touched (or overlapped) after the last step.
    bool IsTouching(const Collider2D& a, const Collider2D& b) const {
        return recorder_.IsTouching(&a, &b);
    }

    // Component registration (the physics components call these).
    void Attach(Rigidbody2D& rb);
    void Detach(Rigidbody2D& rb);
    void Attach(Collider2D& c);
    void Detach(Collider2D& c);
    void Attach(SpringJoint2D& j);
    void Detach(SpringJoint2D& j);
    /// Drops every reference to a component being deleted.
    void Forget(Rigidbody2D& rb);
    void Forget(Collider2D& c);
    void Forget(SpringJoint2D& j);

  private:
    void Link(PhysicsComponent& c);
    Rigidbody2D* FindBody(const Collider2D& c) const;
    /// A collider on a static body of its own now has a body above it (it must be rebuilt).
    bool UnderBodyNow(Collider2D& c);
    void MakeBody(Rigidbody2D& rb);
    /// Logs (once until it is placed again) that `c`'s object is beyond WorldLimits::kReach.
    void BeyondReach(PhysicsComponent& c);
    void ApplyBodyFields(Rigidbody2D& rb);
    void UpdateMass(Rigidbody2D& rb);
    void Build(Collider2D& c);
    /// The body's pose that new shapes on it are placed against: its object's, as it is now.
    b2Transform BodyFrame(const Rigidbody2D& rb) const;
    void Unbuild(Collider2D& c, bool rebuilding);
    void Rebuild(Collider2D& c);
    void Filter(Collider2D& c);
    /// Wakes dynamic bodies whose shapes may overlap the collider's (or the body's) shapes.
    void WakeOverlapping(Collider2D& c);
    void WakeOverlapping(b2Body& body);
    void BuildJoint(SpringJoint2D& j);
    void UnbuildJoint(SpringJoint2D& j);
    void UpdateJoint(SpringJoint2D& j);
    void SyncCollider(Collider2D& c, bool matrixChanged);
    /// Counts and logs a change of the collider's shapes, where they stand, on `layer`.
    void ShapesChanged(const Collider2D& c, int layer);
    /// The same for every shape on the body.
    void ShapesChanged(const b2Body& body);
    /// The same for a body that moved from `from` to where it stands now.
    void ShapesMoved(const b2Body& body, const b2Transform& from);
    void LogChange(std::uint32_t layers, const b2AABB& box);
    /// A layer written by game code since the last sync (or written back since the last
    /// reading) makes every reading new.
    void NoteUnsyncedLayers();
    void WriteBack();
    static bool Interpolating(const Rigidbody2D& rb);
    /// Puts the object at the body's pose `pos`, `rot`, except the part game code changed.
    static void Show(Rigidbody2D& rb, Vec2 pos, float rot);
    void Dispatch();
    void Send(const ContactRecorder::Event& e, bool toA);
    /// Calls `call` on the enabled components of the collider's object (and of its body's).
    void Tell(Collider2D& self, const std::function<void(Component&)>& call);

    World& world_;
    std::unique_ptr<b2World> b2_;
    b2Body* ground_ = nullptr;  // anchor of springs tied to a world point
    ContactRecorder recorder_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;  // enabled colliders, built or waiting
    std::vector<Collider2D*> pending_;    // enabled colliders waiting for their shapes
    std::vector<SpringJoint2D*> joints_;  // enabled joints, built or waiting
    std::unordered_set<PhysicsComponent*> linked_;
    std::array<std::uint32_t, 32> rows_{};          // layer matrix rows the filters were made from
    std::array<std::uint64_t, 32> layerChanges_{};  // shape changes per built layer
    std::uint64_t unsyncedLayers_ = 0;  // readings taken while an object's layer was not synced
    bool readUnsynced_ = false;         // the last reading was one of them
    // The layer of each built collider's object and the layer it was built with.
    std::vector<std::pair<const int*, const int*>> layerWatch_;
    bool layerWatchStale_ = true;  // a collider was built, taken down, added or removed
    // Recent shape changes, oldest first, numbered one after another; a change is merged into
    // the last one while no reading has been taken since it was logged.
    struct ShapeChange {
        std::uint64_t serial = 0;
        std::uint32_t layers = 0;
        b2AABB box;
    };
    std::vector<ShapeChange> changes_;
    std::uint64_t changeSerial_ = 0;     // the last change logged
    std::uint64_t readSerial_ = 0;       // the last reading handed out
    std::vector<b2Transform> stepFrom_;  // the bodies' poses before the step, as bodies_
    std::vector<std::pair<Collider2D*, Collider2D*>> stays_;  // scratch of Dispatch
};

}  // namespace engine
