#include "engine/physics/PhysicsWorld.h"

// The colliders' shapes: built, rebuilt, synced with their objects and taken down.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/WorldLimits.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Default surface of the colliders (no per-collider material is authored).
constexpr float kFriction = 0.4f;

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

Rigidbody2D* PhysicsWorld::FindBody(const Collider2D& c) const {
    for (const Object* o = &c.gameObject(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->body_) return rb;
    return nullptr;
}

bool PhysicsWorld::UnderBodyNow(Collider2D& c) {
    // A body made since is told to the colliders under it when it is attached, so only a
    // change of parents can put a collider with a static body of its own under one.
    const std::uint64_t hierarchy = world_.hierarchyVersion();
    if (hierarchy == c.hierarchy_) return false;
    c.hierarchy_ = hierarchy;
    return FindBody(c) != nullptr;
}

void PhysicsWorld::Attach(Collider2D& c) {
    Link(c);
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) {
        colliders_.push_back(&c);
        layerWatchStale_ = true;
        pending_.push_back(&c);
    }
}

void PhysicsWorld::Detach(Collider2D& c) {
    Unbuild(c, false);
    std::erase(colliders_, &c);
    layerWatchStale_ = true;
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
    NoteUnsyncedLayers();
    std::uint64_t v = unsyncedLayers_;
    for (int layer = 0; layer < 32; ++layer)
        if ((layerMask >> layer) & 1u) v += layerChanges_[layer];
    return v;
}

void PhysicsWorld::Forget(Collider2D& c) {
    Detach(c);
    recorder_.Forget(&c);
    linked_.erase(&c);
}

void PhysicsWorld::Build(Collider2D& c) {
    const Object& o = c.gameObject();
    c.built_ = true;
    layerWatchStale_ = true;
    c.layer_ = o.layer;
    c.builtTrigger_ = c.isTrigger;
    c.builtOffset_ = c.offset;
    c.builtScale_ = o.lossyScale();
    c.GeometryBuilt();
    c.hierarchy_ = world_.hierarchyVersion();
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
    ShapesChanged(c, c.layer_);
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
    if (!c.fixtures_.empty()) ShapesChanged(c, c.layer_);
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
    layerWatchStale_ = true;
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
            ShapesChanged(c, c.layer_);
            ShapesChanged(c, o.layer);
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
        if (o.lossyScale() != c.builtScale_ || UnderBodyNow(c)) {
            Rebuild(c);
            return;
        }
        ShapesChanged(c, c.layer_);   // where it stood
        if (!Place(c.ownBody_, o)) {  // out of reach: the body goes until it comes back
            Rebuild(c);
            return;
        }
        ShapesChanged(c, c.layer_);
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

}  // namespace engine
