#include "engine/physics/PhysicsWorld.h"

// Contacts told to the components of the objects that touched, after each step.
#include <functional>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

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
