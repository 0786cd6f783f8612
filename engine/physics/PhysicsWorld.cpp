#include "engine/physics/PhysicsWorld.h"

// The world, its bodies and the step; colliders, joints and contacts have files of their own.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/WorldLimits.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"

namespace engine {

namespace {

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
            ShapesChanged(*rb->body_);  // where it stood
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
                ShapesChanged(*b);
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
    stepFrom_.clear();
    for (Rigidbody2D* rb : bodies_) stepFrom_.push_back(rb->body_->GetTransform());
    b2_->Step(dt, velocityIterations, positionIterations);
    recorder_.AfterStep();
    WriteBack();
    Dispatch();
}

void PhysicsWorld::WriteBack() {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* rb = bodies_[i];
        b2Body* b = rb->body_;
        if (rb->moving_) {
            b->SetLinearVelocity(ToB2(rb->velocityBeforeMove_));
            rb->moving_ = false;
        }
        if (rb->beyondReach_) continue;  // its object stays where it was put
        const Vec2 pos = FromB2(b->GetPosition());
        const float rot = b->GetAngle() * kRad2Deg;
        if (!rb->hasPoses_ || pos != rb->curPos_ || rot != rb->curRot_)
            ShapesMoved(*b, stepFrom_[i]);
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

}  // namespace engine
