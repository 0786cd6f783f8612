/*
 * Turns SpringJoint2D components into Box2D distance joints. Attach only lists the component;
 * UpdateJoint, called for each listed joint by SyncTransforms, builds the Box2D joint once its
 * bodies exist and afterwards carries field changes over to it. Detach destroys the Box2D joint,
 * and Forget also drops the link to this world.
 */
#include "engine/physics/PhysicsWorld.h"

// The spring joints: built once both bodies exist, kept in step with their fields.
#include <algorithm>
#include <cfloat>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"

namespace engine {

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
        // The build is tried again on each sync, so this flag keeps the message from being logged
        // every step.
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
    // The measured length overwrites the component's own distance, and does so before Wanted() is
    // recorded below, so the next sync does not take it for a change.
    if (j.autoConfigureDistance)
        j.distance = b2Distance(other->GetWorldPoint(def.localAnchorA),
                                own->body_->GetWorldPoint(def.localAnchorB));
    def.length = std::max(j.distance, b2_linearSlop);
    def.collideConnected = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
    j.joint_ = static_cast<b2DistanceJoint*>(b2_->CreateJoint(&def));
    j.applied_ = j.Wanted();
    // A mass is never negative, so -1 makes the comparison in UpdateJoint fail and the spring
    // values are set right after building.
    j.appliedMassA_ = j.appliedMassB_ = -1.f;
    other->SetAwake(true);
    own->body_->SetAwake(true);
}

void PhysicsWorld::UpdateJoint(SpringJoint2D& j) {
    if (j.joint_) {
        SpringJoint2D::Applied want = j.Wanted();
        // Box2D fixes a joint's bodies and anchors when it is created, so a change there needs a
        // new joint; the length can be set in place.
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
    // Stiffness and damping are worked out from both bodies' masses, so a change of mass alone
    // must also get past this return.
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

}  // namespace engine
