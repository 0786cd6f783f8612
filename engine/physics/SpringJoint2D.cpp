/*
 * Hooks the spring joint into the physics world as its component is enabled, disabled and
 * destroyed. Enabling attaches it to the world from physics(); disabling and destruction go
 * through linkedPhysics() instead, and each of the three steps does nothing when the world pointer
 * is null.
 */
#include "engine/physics/SpringJoint2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

SpringJoint2D::~SpringJoint2D() {
    if (PhysicsWorld* p = linkedPhysics()) p->Forget(*this);
}

void SpringJoint2D::Reflect(FieldVisitor& v) {
    v.Ref("connectedBody", connectedBody);
    v.Field("anchor", anchor, kPositionRange);
    v.Field("connectedAnchor", connectedAnchor, kPositionRange);
    v.Field("distance", distance, kDistanceRange);
    v.Field("autoConfigureDistance", autoConfigureDistance);
    v.Field("frequency", frequency, kAmountRange);
    v.Field("dampingRatio", dampingRatio, kAmountRange);
}

void SpringJoint2D::OnEnable() {
    if (PhysicsWorld* p = physics()) p->Attach(*this);
}

void SpringJoint2D::OnDisable() {
    if (PhysicsWorld* p = linkedPhysics()) p->Detach(*this);
}

}  // namespace engine
