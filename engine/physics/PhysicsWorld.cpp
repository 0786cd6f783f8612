#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/WorldLimits.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"

namespace engine {

namespace {

// Default surface of the colliders (no per-collider material is authored).
constexpr float kFriction = 0.4f;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

/// Whether Box2D may take `o`'s place (it asserts on non-finite values, and far out a float
/// has no precision left).
bool Placeable(const Object& o) {
    return WorldLimits::InReach(o.position2D()) && WorldLimits::Turnable(o.rotation());
}

/// Moves `body` to `o`'s place; false (the body left where it was) when it is not Placeable.
bool Place(b2Body* body, const Object& o) {
    if (!Placeable(o)) return false;
    body->SetTransform(ToB2(o.position2D()), o.rotation() * kDeg2Rad);
    return true;
}

bool InReach(b2Vec2 p) {
    return WorldLimits::InReach(p.x) && WorldLimits::InReach(p.y);
}

/// Whether every point and radius of `shapes` is one Box2D can take (body space).
bool InReach(const ColliderShapes& shapes) {
    for (const b2CircleShape& c : shapes.circles)
        if (!InReach(c.m_p) || !WorldLimits::InReach(c.m_radius)) return false;
    for (const b2PolygonShape& s : shapes.polygons)
        for (int i = 0; i < s.m_count; ++i)
            if (!InReach(s.m_vertices[i])) return false;
    return true;
}

class WakeCallback final : public b2QueryCallback {
  public:
    bool ReportFixture(b2Fixture* f) override {
        b2Body* b = f->GetBody();
        if (b->GetType() == b2_dynamicBody && !b->IsAwake()) b->SetAwake(true);
        return true;
    }
};

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), b2_(std::make_unique<b2World>(b2Vec2(0.f, -9.81f))), recorder_(rows_) {
    b2_->SetContactListener(&recorder_);
    b2_->SetContactFilter(&recorder_);
    b2_->SetDestructionListener(&recorder_);
    b2BodyDef def;
    ground_ = b2_->CreateBody(&def);
    rows_.fill(0xFFFFFFFFu);
    world_.SetService<PhysicsWorld>(this);
    world_.AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
    // The components may outlive this world: cut their links so they never touch Box2D again.
    for (PhysicsComponent* c : linked_) {
        c->physics_ = nullptr;
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c)) rb->body_ = nullptr;
        if (auto* col = dynamic_cast<Collider2D*>(c)) {
            col->fixtures_.clear();
            col->ownBody_ = nullptr;
            col->body_ = nullptr;
            col->built_ = false;
        }
        if (auto* j = dynamic_cast<SpringJoint2D*>(c)) j->joint_ = nullptr;
    }
    b2_->SetDestructionListener(nullptr);
    b2_->SetContactListener(nullptr);
    world_.RemoveSystem(this);
    if (world_.Service<PhysicsWorld>() == this) world_.SetService<PhysicsWorld>(nullptr);
}

Vec2 PhysicsWorld::gravity() const {
    return FromB2(b2_->GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 g) {
    b2_->SetGravity(ToB2(g));
}

Collider2D* PhysicsWorld::ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

bool PhysicsWorld::InMask(const b2Fixture* f, std::uint32_t layerMask) {
    // The object's layer as it is now, not as the last step filtered it.
    return (layerMask >> (ColliderOf(f)->gameObject().layer & 31)) & 1u;
}

void PhysicsWorld::Link(PhysicsComponent& c) {
    c.physics_ = this;
    linked_.insert(&c);
}

// Bodies.

void PhysicsWorld::Attach(Rigidbody2D& rb) {
    Link(rb);
    if (rb.body_) return;
    MakeBody(rb);
    bodies_.push_back(&rb);
    // Colliders that were static (or on a parent's body) now belong to this body.
    for (Collider2D* c : colliders_)
        if (c->built_ && c->body_ != &rb && FindBody(*c) == &rb) {
            Unbuild(*c, true);
            pending_.push_back(c);
        }
}

void PhysicsWorld::MakeBody(Rigidbody2D& rb) {
    const Object& o = rb.gameObject();
    b2BodyDef def;
    def.type = ToB2(rb.bodyType);
    if (Placeable(o)) {
        def.position = ToB2(o.position2D());
        def.angle = o.rotation() * kDeg2Rad;
    } else {
        // Made at the origin but out of the simulation until its object comes back in reach.
        def.enabled = false;
        BeyondReach(rb);
    }
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
    def.linearDamping = rb.linearDrag;
    def.angularDamping = rb.angularDrag;
    def.gravityScale = rb.gravityScale;
    def.fixedRotation = rb.freezeRotation;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = b2_->CreateBody(&def);
    rb.applied_ = rb.Wanted();
    rb.syncedVersion_ = o.transformVersion();
    UpdateMass(rb);
}

void PhysicsWorld::Detach(Rigidbody2D& rb) {
    if (!rb.body_) return;
    // Its colliders fall back to static bodies (or a parent's) unless they go too; a rebuild
    // keeps their pairs from exiting and entering again when the shapes come back.
    std::vector<Collider2D*> shapes;
    for (b2Fixture* f = rb.body_->GetFixtureList(); f; f = f->GetNext())
        if (std::find(shapes.begin(), shapes.end(), ColliderOf(f)) == shapes.end())
            shapes.push_back(ColliderOf(f));
    for (Collider2D* c : shapes) {
        Unbuild(*c, true);
        pending_.push_back(c);
    }
    rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRad2Deg;
    b2_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    rb.moving_ = false;
    std::erase(bodies_, &rb);
}

void PhysicsWorld::Forget(Rigidbody2D& rb) {
    Detach(rb);
    linked_.erase(&rb);
    for (PhysicsComponent* c : linked_)
        if (auto* j = dynamic_cast<SpringJoint2D*>(c); j && j->connectedBody == &rb)
            j->connectedBody = nullptr;
}

void PhysicsWorld::ApplyBodyFields(Rigidbody2D& rb) {
    Rigidbody2D::Applied want = rb.Wanted();
    if (want == rb.applied_) return;
    b2Body* b = rb.body_;
    if (want.type != rb.applied_.type) b->SetType(ToB2(want.type));
    b->SetLinearDamping(want.linearDrag);
    b->SetAngularDamping(want.angularDrag);
    b->SetGravityScale(want.gravityScale);
    b->SetFixedRotation(want.freezeRotation);
    rb.applied_ = want;
    UpdateMass(rb);
    b->SetAwake(true);
}

void PhysicsWorld::UpdateMass(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (b->GetType() != b2_dynamicBody) return;
    float mass = std::max(rb.mass, 1e-4f);
    float area = 0.f;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData md;
        f->GetShape()->ComputeMass(&md, 1.f);
        area += md.mass;
    }
    if (area <= 0.f) {
        b2MassData md;
        md.mass = mass;
        md.center.SetZero();
        md.I = 0.f;
        b->SetMassData(&md);
        return;
    }
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->SetDensity(mass / area);
    b->ResetMassData();
}

// Colliders.

Rigidbody2D* PhysicsWorld::FindBody(const Collider2D& c) const {
    for (const Object* o = &c.gameObject(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->body_) return rb;
    return nullptr;
}

void PhysicsWorld::Attach(Collider2D& c) {
    Link(c);
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) {
        colliders_.push_back(&c);
        pending_.push_back(&c);
    }
}

void PhysicsWorld::Detach(Collider2D& c) {
    Unbuild(c, false);
    std::erase(colliders_, &c);
    std::erase(pending_, &c);
}

void PhysicsWorld::BuildPending() {
    // Building may wake bodies but never attaches or detaches colliders.
    for (Collider2D* c : pending_)
        if (!c->built_) Build(*c);
    pending_.clear();
}

std::uint64_t PhysicsWorld::ShapesVersion(std::uint32_t layerMask) {
    BuildPending();
    // Queries read each object's layer as it is now, the counters as of the last sync: a
    // layer written since then makes every reading new until the step takes it in.
    for (const Collider2D* c : colliders_)
        if (c->built_ && c->gameObject().layer != c->layer_) {
            ++unsyncedLayers_;
            break;
        }
    std::uint64_t v = unsyncedLayers_;
    for (int layer = 0; layer < 32; ++layer)
        if ((layerMask >> layer) & 1u) v += layerChanges_[layer];
    return v;
}

void PhysicsWorld::ShapesChanged(const b2Body& body) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        ShapesChanged(ColliderOf(f)->layer_);
}

void PhysicsWorld::Forget(Collider2D& c) {
    Detach(c);
    recorder_.Forget(&c);
    linked_.erase(&c);
}

void PhysicsWorld::BeyondReach(PhysicsComponent& c) {
    if (std::exchange(c.beyondReach_, true)) return;
    const Object& o = c.gameObject();
    char place[96];
    std::snprintf(place, sizeof place, "(%g, %g) turned %g", o.position2D().x, o.position2D().y,
                  o.rotation());
    Log::Write(std::string("physics: ") + c.TypeName() + " on '" + o.Path() + "' at " + place +
               ": beyond the physics' reach of " + std::to_string(int(WorldLimits::kReach)) +
               " units (left out until it comes back)");
}

void PhysicsWorld::Build(Collider2D& c) {
    const Object& o = c.gameObject();
    c.built_ = true;
    c.layer_ = o.layer;
    c.builtTrigger_ = c.isTrigger;
    c.builtOffset_ = c.offset;
    c.builtScale_ = o.lossyScale();
    c.GeometryBuilt();
    Rigidbody2D* rb = FindBody(c);
    b2Body* body = nullptr;
    if (rb) {
        body = rb->body_;
        c.body_ = rb;
        c.bodyVersion_ = rb->gameObject().transformVersion();
        c.syncedVersion_ = o.transformVersion() - c.bodyVersion_;
        if (!Placeable(rb->gameObject())) {  // its shapes would be measured from there
            BeyondReach(c);
            return;
        }
    } else {
        if (!Placeable(o)) {
            // No body and no shape: a move back into reach rebuilds it (SyncCollider).
            c.syncedVersion_ = o.transformVersion();
            BeyondReach(c);
            return;
        }
        b2BodyDef def;
        def.position = ToB2(o.position2D());
        def.angle = o.rotation() * kDeg2Rad;
        body = b2_->CreateBody(&def);
        c.ownBody_ = body;
        c.syncedVersion_ = o.transformVersion();
    }
    ShapeFrame frame{&o, rb ? BodyFrame(*rb) : body->GetTransform(), c.offset, c.builtScale_};
    ColliderShapes shapes;
    std::string error;
    if (!c.MakeShapes(frame, shapes, error)) {
        Log::Write(std::string("physics: ") + c.TypeName() + " on '" + o.Path() + "': " + error +
                   " (no shape)");
        return;
    }
    if (!InReach(shapes)) {
        BeyondReach(c);
        return;
    }
    c.beyondReach_ = false;
    b2FixtureDef def;
    def.isSensor = c.isTrigger;
    def.friction = kFriction;
    def.density = 1.f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    for (auto& s : shapes.circles) {
        def.shape = &s;
        c.fixtures_.push_back(body->CreateFixture(&def));
    }
    for (auto& s : shapes.polygons) {
        def.shape = &s;
        c.fixtures_.push_back(body->CreateFixture(&def));
    }
    if (rb) UpdateMass(*rb);
    ShapesChanged(c.layer_);
    WakeOverlapping(c);
}

b2Transform PhysicsWorld::BodyFrame(const Rigidbody2D& rb) const {
    // A shape is placed on its body from where its object stands now. The body may not stand
    // there yet: its object moved since the last sync (the next one places it) or is drawn
    // between two steps. Measured against the body, the shape would be off by that move.
    const Object& o = rb.gameObject();
    if (o.transformVersion() == rb.syncedVersion_ &&
        rb.interpolation == RigidbodyInterpolation2D::None)
        return rb.body_->GetTransform();  // the same pose, without a trip through degrees
    return b2Transform(ToB2(o.position2D()), b2Rot(o.rotation() * kDeg2Rad));
}

void PhysicsWorld::Unbuild(Collider2D& c, bool rebuilding) {
    if (!c.fixtures_.empty()) ShapesChanged(c.layer_);
    c.rebuilding_ = rebuilding;
    b2Body* body = c.ownBody_ ? c.ownBody_ : (c.body_ ? c.body_->body_ : nullptr);
    if (body)
        for (b2Fixture* f : c.fixtures_) body->DestroyFixture(f);
    c.rebuilding_ = false;
    c.fixtures_.clear();
    if (c.ownBody_)
        b2_->DestroyBody(c.ownBody_);
    else if (c.body_ && c.body_->body_)
        UpdateMass(*c.body_);
    c.ownBody_ = nullptr;
    c.body_ = nullptr;
    c.built_ = false;
}

void PhysicsWorld::WakeOverlapping(Collider2D& c) {
    WakeCallback cb;
    for (b2Fixture* f : c.fixtures_) b2_->QueryAABB(&cb, f->GetAABB(0));
}

void PhysicsWorld::WakeOverlapping(b2Body& body) {
    WakeCallback cb;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        b2_->QueryAABB(&cb, f->GetAABB(0));
}

void PhysicsWorld::SyncCollider(Collider2D& c, bool matrixChanged) {
    if (!c.built_) {
        Build(c);
        return;
    }
    const Object& o = c.gameObject();
    if (c.GeometryChanged() || c.isTrigger != c.builtTrigger_ || c.offset != c.builtOffset_) {
        Rebuild(c);
        return;
    }
    if (o.layer != c.layer_ || matrixChanged) {
        if (o.layer != c.layer_) {
            ShapesChanged(c.layer_);
            ShapesChanged(o.layer);
        }
        c.layer_ = o.layer;
        for (b2Fixture* f : c.fixtures_) f->Refilter();
        // A sleeping body resting on a shape it no longer collides with would hang there.
        if (c.body_) c.body_->WakeUp();
        WakeOverlapping(c);
    }
    // Transform versions tell moved objects apart cheaply; the scale is only looked at then.
    std::uint64_t v = o.transformVersion();
    if (c.ownBody_) {
        if (v == c.syncedVersion_) return;
        if (o.lossyScale() != c.builtScale_ || FindBody(c)) {  // rescaled, or now under a body
            Rebuild(c);
            return;
        }
        if (!Place(c.ownBody_, o)) {  // out of reach: the body goes until it comes back
            Rebuild(c);
            return;
        }
        ShapesChanged(c.layer_);
        c.syncedVersion_ = v;
        // Box2D skips contacts of sleeping bodies, so a static shape moved onto one would
        // pass unnoticed.
        WakeOverlapping(c);
    } else if (c.body_) {
        std::uint64_t bodyVersion = c.body_->gameObject().transformVersion();
        if (bodyVersion == c.bodyVersion_) return;
        c.bodyVersion_ = bodyVersion;
        // Built while its body was beyond reach: no shape yet.
        if (c.beyondReach_ || v - bodyVersion != c.syncedVersion_ ||
            o.lossyScale() != c.builtScale_)
            Rebuild(c);
    } else if (c.beyondReach_ && v != c.syncedVersion_) {
        Rebuild(c);  // moved since it was out of reach: perhaps back in
    }
}

void PhysicsWorld::Rebuild(Collider2D& c) {
    Unbuild(c, true);
    Build(c);
}

// Joints.

void PhysicsWorld::Attach(SpringJoint2D& j) {
    Link(j);
    if (std::find(joints_.begin(), joints_.end(), &j) == joints_.end()) joints_.push_back(&j);
}

void PhysicsWorld::Detach(SpringJoint2D& j) {
    UnbuildJoint(j);
    std::erase(joints_, &j);
}

void PhysicsWorld::Forget(SpringJoint2D& j) {
    Detach(j);
    linked_.erase(&j);
}

void PhysicsWorld::UnbuildJoint(SpringJoint2D& j) {
    if (j.joint_) b2_->DestroyJoint(j.joint_);
    j.joint_ = nullptr;
}

void PhysicsWorld::BuildJoint(SpringJoint2D& j) {
    auto* own = j.gameObject().GetComponent<Rigidbody2D>();
    if (!own) {
        if (!j.reported_)
            Log::Write("physics: SpringJoint2D on '" + j.gameObject().Path() +
                       "' needs a Rigidbody2D on its object");
        j.reported_ = true;
        return;
    }
    if (!own->body_ || (j.connectedBody && !j.connectedBody->body_)) return;  // waits for both
    b2Body* other = j.connectedBody ? j.connectedBody->body_ : ground_;
    b2DistanceJointDef def;
    def.bodyA = other;
    def.bodyB = own->body_;
    def.localAnchorA = ToB2(j.connectedAnchor);
    def.localAnchorB = ToB2(j.anchor);
    if (j.autoConfigureDistance)
        j.distance = b2Distance(other->GetWorldPoint(def.localAnchorA),
                                own->body_->GetWorldPoint(def.localAnchorB));
    def.length = std::max(j.distance, b2_linearSlop);
    def.collideConnected = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
    j.joint_ = static_cast<b2DistanceJoint*>(b2_->CreateJoint(&def));
    j.applied_ = j.Wanted();
    j.appliedMassA_ = j.appliedMassB_ = -1.f;
    other->SetAwake(true);
    own->body_->SetAwake(true);
}

void PhysicsWorld::UpdateJoint(SpringJoint2D& j) {
    if (j.joint_) {
        SpringJoint2D::Applied want = j.Wanted();
        if (want.connectedBody != j.applied_.connectedBody || want.anchor != j.applied_.anchor ||
            want.connectedAnchor != j.applied_.connectedAnchor)
            UnbuildJoint(j);
        else if (want.distance != j.applied_.distance)
            j.joint_->SetLength(std::max(j.distance, b2_linearSlop));
    }
    if (!j.joint_) BuildJoint(j);
    if (!j.joint_) return;
    b2Body* a = j.joint_->GetBodyA();
    b2Body* b = j.joint_->GetBodyB();
    SpringJoint2D::Applied want = j.Wanted();
    if (want == j.applied_ && a->GetMass() == j.appliedMassA_ && b->GetMass() == j.appliedMassB_)
        return;
    float length = j.joint_->GetLength();
    if (j.frequency > 0.f) {
        float stiffness = 0.f, damping = 0.f;
        b2LinearStiffness(stiffness, damping, j.frequency, std::max(j.dampingRatio, 0.f), a, b);
        j.joint_->SetMinLength(0.f);
        j.joint_->SetMaxLength(FLT_MAX);
        j.joint_->SetStiffness(stiffness);
        j.joint_->SetDamping(damping);
    } else {
        // Zero frequency: a rigid rod of the rest length.
        j.joint_->SetMinLength(length);
        j.joint_->SetMaxLength(length);
        j.joint_->SetStiffness(0.f);
        j.joint_->SetDamping(0.f);
    }
    j.applied_ = want;
    j.appliedMassA_ = a->GetMass();
    j.appliedMassB_ = b->GetMass();
}

// The step.

void PhysicsWorld::SyncTransforms() {
    BuildPending();
    bool matrixChanged = false;
    for (int a = 0; a < 32; ++a) {
        std::uint32_t row = world_.layers().Row(a);
        matrixChanged |= row != rows_[a];
        rows_[a] = row;
    }

    for (Rigidbody2D* rb : bodies_) {
        ApplyBodyFields(*rb);
        std::uint64_t v = rb->gameObject().transformVersion();
        if (v != rb->syncedVersion_) {
            const bool placed = Place(rb->body_, rb->gameObject());
            if (!placed) {
                BeyondReach(*rb);
                rb->body_->SetEnabled(false);
            } else if (std::exchange(rb->beyondReach_, false))
                rb->body_->SetEnabled(true);
            ShapesChanged(*rb->body_);
            rb->body_->SetAwake(true);  // no-op for static bodies: their neighbours wake below
            rb->syncedVersion_ = v;
            if (rb->body_->GetType() == b2_staticBody) WakeOverlapping(*rb->body_);
        }
    }
    for (std::size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i], matrixChanged);
    for (std::size_t i = 0; i < joints_.size(); ++i) UpdateJoint(*joints_[i]);
}

void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0.f) return;
    SyncTransforms();
    for (Rigidbody2D* rb : bodies_)
        if (rb->moving_) {
            b2Body* b = rb->body_;
            if (rb->beyondReach_ || !WorldLimits::InReach(rb->moveTarget_)) {
                rb->moving_ = false;  // a move beyond reach is dropped; the body stays
                continue;
            }
            Vec2 delta = rb->moveTarget_ - FromB2(b->GetPosition());
            b->SetAwake(true);
            if (delta.Length() > 0.9f * b2_maxTranslation) {
                // Box2D caps a step's travel: a jump that far is a teleport.
                b->SetTransform(ToB2(rb->moveTarget_), b->GetAngle());
                ShapesChanged(*b);
                rb->moving_ = false;
                continue;
            }
            rb->velocityBeforeMove_ = FromB2(b->GetLinearVelocity());
            Vec2 v = delta * (1.f / dt);
            // Box2D adds gravity to a dynamic body's velocity and then damps it before moving
            // it: set what ends as `v`, so the body lands on the target.
            if (b->GetType() == b2_dynamicBody)
                v = v * (1.f + dt * b->GetLinearDamping()) -
                    FromB2(b2_->GetGravity()) * (dt * b->GetGravityScale());
            b->SetLinearVelocity(ToB2(v));
        }
    for (Rigidbody2D* rb : bodies_)
        if (rb->interpolation == RigidbodyInterpolation2D::Interpolate) {
            // After any teleport above, so a jump is shown as a jump, not a slide.
            rb->prevPos_ = FromB2(rb->body_->GetPosition());
            rb->prevRot_ = rb->body_->GetAngle() * kRad2Deg;
        }
    b2_->Step(dt, velocityIterations, positionIterations);
    recorder_.AfterStep();
    WriteBack();
    Dispatch();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (rb->moving_) {
            b->SetLinearVelocity(ToB2(rb->velocityBeforeMove_));
            rb->moving_ = false;
        }
        if (rb->beyondReach_) continue;  // its object stays where it was put
        const Vec2 pos = FromB2(b->GetPosition());
        const float rot = b->GetAngle() * kRad2Deg;
        if (!rb->hasPoses_ || pos != rb->curPos_ || rot != rb->curRot_) ShapesChanged(*b);
        rb->curPos_ = pos;
        rb->curRot_ = rot;
        rb->hasPoses_ = true;
        if (b->GetType() == b2_staticBody || !b->IsAwake()) {
            rb->prevPos_ = rb->curPos_;
            rb->prevRot_ = rb->curRot_;
            // A body that fell asleep in this step may still be shown at its last display pose.
            const Object& o = rb->gameObject();
            if (rb->interpolation == RigidbodyInterpolation2D::Interpolate &&
                b->GetType() != b2_staticBody && o.transformVersion() == rb->syncedVersion_ &&
                (o.position2D() != rb->curPos_ || o.rotation() != rb->curRot_))
                Show(*rb, rb->curPos_, rb->curRot_);
            continue;
        }
        Show(*rb, rb->curPos_, rb->curRot_);
    }
}

void PhysicsWorld::Show(Rigidbody2D& rb, Vec2 pos, float rot) {
    Object& o = rb.gameObject();
    // What game code changed since the body was last shown stays (the next step takes it);
    // the rest shows the body. A hand turned by a tween still moves with its body.
    const bool placePos =
        o.position2D() == rb.shownPos_ || o.transformVersion() == rb.syncedVersion_;
    const bool placeRot = o.rotation() == rb.shownRot_ || o.transformVersion() == rb.syncedVersion_;
    if (placePos) o.SetPosition(pos);
    if (placeRot) o.SetRotation(rot);
    rb.shownPos_ = o.position2D();
    rb.shownRot_ = o.rotation();
    if (placePos && placeRot) rb.syncedVersion_ = o.transformVersion();
}

// Interpolated and moved in its last step (a body at rest already shows its pose).
bool PhysicsWorld::Interpolating(const Rigidbody2D& rb) {
    return rb.interpolation == RigidbodyInterpolation2D::Interpolate && rb.hasPoses_ && rb.body_ &&
           !rb.beyondReach_ && rb.body_->GetType() != b2_staticBody &&
           (rb.prevPos_ != rb.curPos_ || rb.prevRot_ != rb.curRot_);
}

void PhysicsWorld::BeforeFixedSteps() {
    for (Rigidbody2D* rb : bodies_) {
        if (Interpolating(*rb)) Show(*rb, rb->curPos_, rb->curRot_);
    }
}

void PhysicsWorld::AfterFixedSteps() {
    const float alpha = world_.time.fixedInterpolation();
    for (Rigidbody2D* rb : bodies_) {
        if (!Interpolating(*rb)) continue;
        const float turn = std::remainder(rb->curRot_ - rb->prevRot_, 360.f);
        Show(*rb, rb->prevPos_ + (rb->curPos_ - rb->prevPos_) * alpha, rb->prevRot_ + turn * alpha);
    }
}

// Contacts.

void PhysicsWorld::Tell(Collider2D& self, const std::function<void(Component&)>& call) {
    // The collider's object hears it, and so does the object of its body when that differs.
    Object* targets[2] = {&self.gameObject(), nullptr};
    if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != targets[0])
        targets[1] = &rb->gameObject();
    for (Object* o : targets) {
        if (!o || o->IsDestroyed()) continue;
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            Component* k = o->components()[i].get();
            if (!k->destroyed() && k->isActiveAndEnabled()) call(*k);
        }
    }
}

void PhysicsWorld::Send(const ContactRecorder::Event& e, bool toA) {
    Collider2D* self = toA ? e.a : e.b;
    Collider2D* other = toA ? e.b : e.a;
    if (!self || !other) return;
    using Kind = ContactRecorder::Kind;
    switch (e.kind) {
        case Kind::TriggerEnter:
            Tell(*self, [other](Component& k) { k.OnTriggerEnter2D(*other); });
            return;
        case Kind::TriggerExit:
            Tell(*self, [other](Component& k) { k.OnTriggerExit2D(*other); });
            return;
        case Kind::CollisionEnter:
        case Kind::CollisionExit:
            break;
    }
    Collision2D col;
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = other->attachedRigidbody();
    col.gameObject = &other->gameObject();
    col.point = e.point;
    col.normal = toA ? -e.normal : e.normal;
    if (e.kind == Kind::CollisionEnter)
        Tell(*self, [&col](Component& k) { k.OnCollisionEnter2D(col); });
    else
        Tell(*self, [&col](Component& k) { k.OnCollisionExit2D(col); });
}

void PhysicsWorld::Dispatch() {
    // Callbacks may disable colliders, which queues exits: keep going until it is quiet.
    auto drain = [this] {
        while (const ContactRecorder::Event* e = recorder_.NextEvent()) {
            Send(*e, true);
            Send(*e, false);  // re-read: a callback may have cancelled it
        }
    };
    drain();
    recorder_.StayingTriggers(stays_);
    for (auto [a, b] : stays_) {
        if (!recorder_.IsTouching(a, b)) continue;  // ended by an earlier callback
        Tell(*a, [b](Component& k) { k.OnTriggerStay2D(*b); });
        if (recorder_.IsTouching(a, b)) Tell(*b, [a](Component& k) { k.OnTriggerStay2D(*a); });
    }
    drain();
    recorder_.ClearFresh();
}

}  // namespace engine
