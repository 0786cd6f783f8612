#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/core/WorldLimits.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::Physics2D {

namespace {

PhysicsWorld* Ready(World& world) {
    PhysicsWorld* p = world.Service<PhysicsWorld>();
    if (p) p->BuildPending();
    return p;
}

// Fixtures containing a point, in the tree's order, one entry per collider; without `all` the
// first one ends the query.
class PointCallback final : public b2QueryCallback {
  public:
    PointCallback(b2Vec2 p, std::uint32_t mask, std::vector<Collider2D*>* all)
        : p_(p), mask_(mask), all_(all) {}
    bool ReportFixture(b2Fixture* f) override {
        if (!PhysicsWorld::InMask(f, mask_) || !f->TestPoint(p_)) return true;
        Collider2D* c = PhysicsWorld::ColliderOf(f);
        if (!all_) {
            first = c;
            return false;
        }
        if (std::find(all_->begin(), all_->end(), c) == all_->end()) all_->push_back(c);
        return true;
    }
    Collider2D* first = nullptr;

  private:
    b2Vec2 p_;
    std::uint32_t mask_;
    std::vector<Collider2D*>* all_;
};

Collider2D* Containing(PhysicsWorld& p, Vec2 point, std::uint32_t mask,
                       std::vector<Collider2D*>* all) {
    PointCallback cb({point.x, point.y}, mask, all);
    b2AABB box;
    box.lowerBound = {point.x - b2_epsilon, point.y - b2_epsilon};
    box.upperBound = {point.x + b2_epsilon, point.y + b2_epsilon};
    p.box2d().QueryAABB(&cb, box);
    return cb.first;
}

// Keeps one hit per collider, its nearest, in the order colliders were first seen; `tie` is
// set when two pieces of one collider lie at one distance (the one seen first stays).
void Keep(std::vector<RaycastHit2D>& hits, const RaycastHit2D& h, bool& tie) {
    auto same = std::find_if(hits.begin(), hits.end(),
                             [&](const RaycastHit2D& o) { return o.collider == h.collider; });
    if (same == hits.end())
        hits.push_back(h);
    else if (h.distance < same->distance)
        *same = h;
    else if (h.distance == same->distance)
        tie = true;
}

// One walk of the broad-phase tree along the ray. A fixture containing the origin is an inside
// hit (distance 0, normal against the ray), which Box2D's own ray test never reports; any
// other fixture is ray-tested exactly as b2World::RayCast does. Without `all` the ray is
// clipped at each hit and the first inside hit ends the walk: one tree walk answers what a
// point query at the origin and a ray cast answered before.
class RayWalk {
  public:
    RayWalk(const b2BroadPhase& tree, Vec2 origin, Vec2 dir, float length, std::uint32_t mask,
            bool all, std::vector<RaycastHit2D>& inside, std::vector<RaycastHit2D>& hits)
        : tree_(tree),
          origin_(origin.x, origin.y),
          dir_(dir),
          length_(length),
          mask_(mask),
          all_(all),
          inside_(inside),
          hits_(hits) {}

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(tree_.GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        if (!PhysicsWorld::InMask(f, mask_)) return input.maxFraction;  // not seen: unclipped
        if (f->TestPoint(origin_)) {
            RaycastHit2D h{PhysicsWorld::ColliderOf(f), {origin_.x, origin_.y}, -dir_, 0.f, 0.f};
            if (std::none_of(inside_.begin(), inside_.end(),
                             [&](const RaycastHit2D& o) { return o.collider == h.collider; }))
                inside_.push_back(h);
            return all_ ? input.maxFraction : 0.f;
        }
        b2RayCastOutput out;
        if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
        const float fraction = out.fraction;
        const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
        Keep(hits_,
             {PhysicsWorld::ColliderOf(f),
              {point.x, point.y},
              {out.normal.x, out.normal.y},
              fraction * length_,
              fraction},
             tie);
        return all_ ? 1.f : fraction;
    }

    /// Two pieces of one collider were met at one distance.
    bool tie = false;

  private:
    const b2BroadPhase& tree_;
    b2Vec2 origin_;
    Vec2 dir_;
    float length_;
    std::uint32_t mask_;
    bool all_;
    std::vector<RaycastHit2D>& inside_;
    std::vector<RaycastHit2D>& hits_;
};

// Stable, in place, and without the buffer std::stable_sort allocates; hit lists are short.
void SortByDistance(std::vector<RaycastHit2D>& hits) {
    for (std::size_t i = 1; i < hits.size(); ++i) {
        const RaycastHit2D h = hits[i];
        std::size_t j = i;
        for (; j > 0 && h.distance < hits[j - 1].distance; --j) hits[j] = hits[j - 1];
        hits[j] = h;
    }
}

// Inside hits first (distance 0), then the cast itself; one hit per collider, nearest first.
// `inside` is scratch; `tie` tells two pieces of one collider met at one distance. Returns
// false when the cast cannot be made (nothing is found then).
bool Cast(PhysicsWorld& p, Vec2 origin, Vec2 direction, float distance, std::uint32_t mask,
          bool all, std::vector<RaycastHit2D>& inside, std::vector<RaycastHit2D>& hits, bool& tie) {
    inside.clear();
    hits.clear();
    tie = false;
    if (!(distance >= 0.f)) return false;
    // Box2D asserts on a ray it cannot walk; nothing lies beyond the physics' reach anyway.
    if (!WorldLimits::InReach(origin) || !std::isfinite(direction.x) || !std::isfinite(direction.y))
        return false;
    p.BuildPending();
    const float len = direction.Length();
    const Vec2 dir = len > 1e-6f ? direction / len : Vec2{};
    distance = std::min(distance, kMaxRayDistance);
    if (len <= 1e-6f || distance <= 0.f) {
        // No ray to walk: only what the origin lies in.
        if (all) {
            thread_local std::vector<Collider2D*> found;
            found.clear();
            Containing(p, origin, mask, &found);
            for (Collider2D* c : found) inside.push_back({c, origin, -dir, 0.f, 0.f});
        } else if (Collider2D* c = Containing(p, origin, mask, nullptr)) {
            inside.push_back({c, origin, -dir, 0.f, 0.f});
        }
        return true;
    }
    const Vec2 end = origin + dir * distance;
    RayWalk walk(p.box2d().GetContactManager().m_broadPhase, origin, dir, distance, mask, all,
                 inside, hits);
    b2RayCastInput input;
    input.p1 = {origin.x, origin.y};
    input.p2 = {end.x, end.y};
    input.maxFraction = 1.f;
    p.box2d().GetContactManager().m_broadPhase.RayCast(&walk, input);
    tie = walk.tie;
    return true;
}

// The scratch lists of the closest-hit queries: reused, so a ray allocates nothing.
struct Scratch {
    std::vector<RaycastHit2D> inside, hits;
};
Scratch& ScratchLists() {
    thread_local Scratch s;
    return s;
}

}  // namespace

RaycastHit2D Raycast(PhysicsWorld& physics, Vec2 origin, Vec2 direction, float distance,
                     std::uint32_t layerMask, bool& treeOrder) {
    Scratch& s = ScratchLists();
    bool tie = false;
    Cast(physics, origin, direction, distance, layerMask, false, s.inside, s.hits, tie);
    // The walk ends at the first collider the origin lies in: others it may lie in go unseen.
    treeOrder = tie || !s.inside.empty();
    if (!s.inside.empty()) return s.inside.front();
    // The nearest; of equal ones, the collider seen first.
    const RaycastHit2D* best = nullptr;
    for (const RaycastHit2D& h : s.hits)
        if (!best || h.distance < best->distance) best = &h;
    for (const RaycastHit2D& h : s.hits)
        if (&h != best && h.distance == best->distance) treeOrder = true;
    return best ? *best : RaycastHit2D{};
}

RaycastHit2D Raycast(PhysicsWorld& physics, Vec2 origin, Vec2 direction, float distance,
                     std::uint32_t layerMask) {
    bool treeOrder = false;
    return Raycast(physics, origin, direction, distance, layerMask, treeOrder);
}

RaycastHit2D Raycast(World& world, Vec2 origin, Vec2 direction, float distance,
                     std::uint32_t layerMask) {
    PhysicsWorld* p = Ready(world);
    return p ? Raycast(*p, origin, direction, distance, layerMask) : RaycastHit2D{};
}

void RaycastAll(PhysicsWorld& physics, Vec2 origin, Vec2 direction, float distance,
                std::vector<RaycastHit2D>& hits, std::uint32_t layerMask, bool& treeOrder) {
    std::vector<RaycastHit2D>& inside = ScratchLists().inside;
    bool tie = false;
    Cast(physics, origin, direction, distance, layerMask, true, inside, hits, tie);
    treeOrder = tie || inside.size() > 1;
    if (!inside.empty()) {
        // A collider the origin lies in is reported there, not where the ray meets another of
        // its pieces.
        std::erase_if(hits, [&](const RaycastHit2D& h) {
            return std::any_of(inside.begin(), inside.end(),
                               [&](const RaycastHit2D& o) { return o.collider == h.collider; });
        });
    }
    SortByDistance(hits);
    for (std::size_t i = 1; i < hits.size(); ++i)
        if (hits[i].distance == hits[i - 1].distance) treeOrder = true;
    if (!inside.empty()) hits.insert(hits.begin(), inside.begin(), inside.end());
}

void RaycastAll(PhysicsWorld& physics, Vec2 origin, Vec2 direction, float distance,
                std::vector<RaycastHit2D>& hits, std::uint32_t layerMask) {
    bool treeOrder = false;
    RaycastAll(physics, origin, direction, distance, hits, layerMask, treeOrder);
}

std::vector<RaycastHit2D> RaycastAll(World& world, Vec2 origin, Vec2 direction, float distance,
                                     std::uint32_t layerMask) {
    std::vector<RaycastHit2D> hits;
    if (PhysicsWorld* p = Ready(world))
        RaycastAll(*p, origin, direction, distance, hits, layerMask);
    return hits;
}

RaycastHit2D Linecast(World& world, Vec2 a, Vec2 b, std::uint32_t layerMask) {
    return Raycast(world, a, b - a, Vec2::Distance(a, b), layerMask);
}

Collider2D* OverlapPoint(PhysicsWorld& physics, Vec2 point, std::uint32_t layerMask) {
    physics.BuildPending();
    return Containing(physics, point, layerMask, nullptr);
}

Collider2D* OverlapPoint(World& world, Vec2 point, std::uint32_t layerMask) {
    PhysicsWorld* p = Ready(world);
    return p ? Containing(*p, point, layerMask, nullptr) : nullptr;
}

void OverlapPointAll(PhysicsWorld& physics, Vec2 point, std::vector<Collider2D*>& found,
                     std::uint32_t layerMask) {
    found.clear();
    physics.BuildPending();
    Containing(physics, point, layerMask, &found);
}

std::vector<Collider2D*> OverlapPointAll(World& world, Vec2 point, std::uint32_t layerMask) {
    std::vector<Collider2D*> found;
    if (PhysicsWorld* p = Ready(world)) Containing(*p, point, layerMask, &found);
    return found;
}

bool IsTouching(const Collider2D& a, const Collider2D& b) {
    if (!a.simulated() || !b.simulated()) return false;
    PhysicsWorld* p = a.world().Service<PhysicsWorld>();
    return p && p->IsTouching(a, b);
}

}  // namespace engine::Physics2D
