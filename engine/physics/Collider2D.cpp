#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D::~Collider2D() {
    if (PhysicsWorld* p = linkedPhysics()) p->Forget(*this);
}

void Collider2D::Reflect(FieldVisitor& v) {
    v.Field("isTrigger", isTrigger);
    v.Field("offset", offset, kPositionRange);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* p = physics()) p->Attach(*this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld* p = linkedPhysics()) p->Detach(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (body_) return body_;
    // Built on a static body of its own: no enabled body was above it then, and a body
    // enabled since rebuilds it at once.
    if (ownBody_) return nullptr;
    for (const Object* o = &gameObject(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

}  // namespace engine
