/*
 * Turns Box2D's per-fixture contact callbacks into enter and exit events per collider pair. Begin
 * and end calls count the touching fixtures of a pair, and an event follows when the count first
 * rises or finally falls to zero. A pair ended by a rebuild waits in limbo until AfterStep, which
 * has to run after the step so that a renewed contact can resume silently. NextEvent hands events
 * out in batches, and later exits or deletions can still alter entries not yet delivered.
 */
#include "engine/physics/ContactRecorder.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SpringJoint2D.h"

namespace engine {

ContactRecorder::Pair* ContactRecorder::Find(const Collider2D* a, const Collider2D* b) {
    for (auto& p : pairs_)
        if (p.Joins(a, b)) return &p;
    return nullptr;
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = PhysicsWorld::ColliderOf(fa);
    Collider2D* b = PhysicsWorld::ColliderOf(fb);
    if (!a || !b || a == b) return;
    bool trigger = fa->IsSensor() || fb->IsSensor();
    if (Pair* p = Find(a, b)) {
        // A count above zero means another fixture of the pair already touches; a limbo pair
        // resumes silently only if its trigger kind is unchanged.
        if (p->count > 0 || (p->limbo && p->trigger == trigger)) {
            ++p->count;
            p->limbo = false;
            return;
        }
        // Rebuilt as the other kind: the old contact ends, a new one begins.
        queue_.push_back(p->ExitEvent());
        Drop(p);
    }
    pairs_.push_back({a, b, 1, trigger, true, false});
    Event e{trigger ? Kind::TriggerEnter : Kind::CollisionEnter, a, b, {}, {}};
    if (!trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        e.point = {wm.points[0].x, wm.points[0].y};
        e.normal = {wm.normal.x, wm.normal.y};
    }
    queue_.push_back(e);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    Collider2D* a = PhysicsWorld::ColliderOf(contact->GetFixtureA());
    Collider2D* b = PhysicsWorld::ColliderOf(contact->GetFixtureB());
    Pair* p = a && b ? Find(a, b) : nullptr;
    if (!p || p->count == 0) return;
    if (--p->count > 0) return;
    if (a->rebuilding_ || b->rebuilding_) {
        p->limbo = true;
        return;
    }
    // Exit reads the pair through a reference into pairs_, so it must run before Drop erases it.
    Exit(*p);
    Drop(p);
}

void ContactRecorder::Exit(const Pair& p) {
    Kind enter = p.trigger ? Kind::TriggerEnter : Kind::CollisionEnter;
    auto isEnter = [&](const Event& e) { return e.kind == enter && p.Joins(e.a, e.b); };
    // Ended before anyone heard it began (a callback switched a collider off): neither is told.
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
        if (isEnter(*it)) {
            queue_.erase(it);
            return;
        }
    // Starts at the cursor because entries before it were already handed out, so their enter needs
    // a matching exit.
    for (std::size_t i = cursor_; i < inFlight_.size(); ++i)
        if (isEnter(inFlight_[i])) {
            // The entry stays in the batch and NextEvent still returns it, so the reader must
            // expect null colliders.
            inFlight_[i].a = inFlight_[i].b = nullptr;
            return;
        }
    queue_.push_back(p.ExitEvent());
}

bool ContactRecorder::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const Collider2D* a = PhysicsWorld::ColliderOf(fa);
    const Collider2D* b = PhysicsWorld::ColliderOf(fb);
    // With a on layer 3 and b on layer 5, bit 5 of row 3 decides; row 5 is not consulted.
    return (rows_[a->layer_ & 31] >> (b->layer_ & 31)) & 1u;
}

void ContactRecorder::SayGoodbye(b2Joint* joint) {
    // A destroyed body takes its joints along; the spring waits to be made again.
    if (auto* j = reinterpret_cast<SpringJoint2D*>(joint->GetUserData().pointer))
        j->joint_ = nullptr;
}

void ContactRecorder::AfterStep() {
    for (auto& p : pairs_)
        if (p.limbo && p.count == 0) queue_.push_back(p.ExitEvent());
    std::erase_if(pairs_, [](const Pair& p) { return p.limbo && p.count == 0; });
}

const ContactRecorder::Event* ContactRecorder::NextEvent() {
    if (cursor_ >= inFlight_.size()) {
        inFlight_.clear();
        // Events queued while a batch is being dispatched wait here until it is drained, so
        // NextEvent's pointer is not invalidated by new pushes.
        std::swap(inFlight_, queue_);
        cursor_ = 0;
        if (inFlight_.empty()) return nullptr;
    }
    return &inFlight_[cursor_++];
}

void ContactRecorder::StayingTriggers(std::vector<std::pair<Collider2D*, Collider2D*>>& out) const {
    out.clear();
    for (auto& p : pairs_)
        if (p.trigger && !p.fresh && p.count > 0) out.emplace_back(p.a, p.b);
}

void ContactRecorder::ClearFresh() {
    for (auto& p : pairs_) p.fresh = false;
}

bool ContactRecorder::IsTouching(const Collider2D* a, const Collider2D* b) const {
    // A pair in limbo still counts as touching, since the coming step may resume it.
    for (auto& p : pairs_)
        if (p.Joins(a, b)) return p.count > 0 || p.limbo;
    return false;
}

void ContactRecorder::Forget(const Collider2D* c) {
    std::erase_if(pairs_, [c](const Pair& p) { return p.a == c || p.b == c; });
    for (auto* list : {&queue_, &inFlight_})
        for (auto& e : *list) {
            if (e.a == c) e.a = nullptr;
            if (e.b == c) e.b = nullptr;
        }
}

}  // namespace engine
