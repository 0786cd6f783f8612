#include "engine/physics/PhysicsWorld.h"

// What queries may keep: the counters of shape changes per layer, and a short log of where
// shapes changed, so that an answer found in one place outlives a change in another.
#include <cfloat>

#include "engine/physics/Collider2D.h"

namespace engine {

namespace {

// Changes kept in the log; readings older than the oldest kept count as changed.
constexpr std::size_t kKeptChanges = 256;

std::uint32_t LayerBit(int layer) {
    return 1u << (layer & 31);
}

// The fixture's pieces as they stand with their body at `xf`.
b2AABB BoxAt(const b2Fixture& f, const b2Transform& xf) {
    b2AABB box;
    f.GetShape()->ComputeAABB(&box, xf, 0);
    for (int child = 1; child < f.GetShape()->GetChildCount(); ++child) {
        b2AABB piece;
        f.GetShape()->ComputeAABB(&piece, xf, child);
        box.Combine(piece);
    }
    return box;
}

}  // namespace

void PhysicsWorld::LogChange(std::uint32_t layers, const b2AABB& box) {
    if (!changes_.empty() && changes_.back().serial > readSerial_ &&
        changes_.back().layers == layers) {
        changes_.back().box.Combine(box);  // nobody read between the two
        return;
    }
    if (changes_.size() >= kKeptChanges)
        changes_.erase(changes_.begin(), changes_.begin() + kKeptChanges / 2);
    changes_.push_back({++changeSerial_, layers, box});
}

void PhysicsWorld::ShapesChanged(const Collider2D& c, int layer) {
    ++layerChanges_[layer & 31];
    for (const b2Fixture* f : c.fixtures_)
        LogChange(LayerBit(layer), BoxAt(*f, f->GetBody()->GetTransform()));
}

void PhysicsWorld::ShapesChanged(const b2Body& body) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        const int layer = ColliderOf(f)->layer_;
        ++layerChanges_[layer & 31];
        LogChange(LayerBit(layer), BoxAt(*f, body.GetTransform()));
    }
}

void PhysicsWorld::ShapesMoved(const b2Body& body, const b2Transform& from) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        const int layer = ColliderOf(f)->layer_;
        ++layerChanges_[layer & 31];
        b2AABB box = BoxAt(*f, from);
        box.Combine(BoxAt(*f, body.GetTransform()));
        LogChange(LayerBit(layer), box);
    }
}

void PhysicsWorld::NoteUnsyncedLayers() {
    // Queries read each object's layer as it is now, the counters and the log as of the last
    // sync: a layer written since then makes every reading new until the step takes it in,
    // and so does the first reading after it was written back (the layer answered otherwise
    // meanwhile).
    if (layerWatchStale_) {
        // Asked several times a step, so kept as a plain list of the two numbers to compare.
        layerWatch_.clear();
        for (const Collider2D* c : colliders_)
            if (c->built_) layerWatch_.push_back({&c->gameObject().layer, &c->layer_});
        layerWatchStale_ = false;
    }
    bool unsynced = false;
    for (const auto& [live, built] : layerWatch_)
        if (*live != *built) {
            unsynced = true;
            break;
        }
    if (unsynced || readUnsynced_) {
        ++unsyncedLayers_;
        b2AABB everywhere;
        everywhere.lowerBound = {-FLT_MAX, -FLT_MAX};
        everywhere.upperBound = {FLT_MAX, FLT_MAX};
        LogChange(~0u, everywhere);
    }
    readUnsynced_ = unsynced;
}

std::uint64_t PhysicsWorld::ShapesReading() {
    BuildPending();
    NoteUnsyncedLayers();
    readSerial_ = changeSerial_;
    return changeSerial_;
}

bool PhysicsWorld::ShapesStill(std::uint64_t& reading, std::uint32_t layerMask, Vec2 lower,
                               Vec2 upper) {
    BuildPending();
    NoteUnsyncedLayers();
    if (reading > changeSerial_) return false;  // not a reading of this world
    if (reading < changeSerial_ && changes_.front().serial > reading + 1)
        return false;  // changes since then are no longer kept
    b2AABB box;
    box.lowerBound = {lower.x, lower.y};
    box.upperBound = {upper.x, upper.y};
    for (auto it = changes_.rbegin(); it != changes_.rend() && it->serial > reading; ++it)
        if ((it->layers & layerMask) && b2TestOverlap(it->box, box)) return false;
    reading = readSerial_ = changeSerial_;
    return true;
}

}  // namespace engine
