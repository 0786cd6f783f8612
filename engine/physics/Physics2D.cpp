#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::Physics2D {

namespace {

PhysicsWorld* Ready(World& world) {
    PhysicsWorld* p = world.Service<PhysicsWorld>();
    if (p) p->BuildPending();
    return p;
}

class PointCallback final : public b2QueryCallback {
  public:
    PointCallback(b2Vec2 p, std::uint32_t mask, bool all) : p_(p), mask_(mask), all_(all) {}
    bool ReportFixture(b2Fixture* f) override {
        if (!PhysicsWorld::InMask(f, mask_) || !f->TestPoint(p_)) return true;
        Collider2D* c = PhysicsWorld::ColliderOf(f);
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return all_;
    }
    std::vector<Collider2D*> found;

  private:
    b2Vec2 p_;
    std::uint32_t mask_;
    bool all_;
};

std::vector<Collider2D*> Containing(PhysicsWorld& p, Vec2 point, std::uint32_t mask, bool all) {
    PointCallback cb({point.x, point.y}, mask, all);
    b2AABB box;
    box.lowerBound = {point.x - b2_epsilon, point.y - b2_epsilon};
    box.upperBound = {point.x + b2_epsilon, point.y + b2_epsilon};
    p.box2d().QueryAABB(&cb, box);
    return std::move(cb.found);
}

// Adds each seen fixture's hit to `out`, keeping one (the nearest) per collider.
class RayCallback final : public b2RayCastCallback {
  public:
    RayCallback(std::vector<RaycastHit2D>& out, float length, std::uint32_t mask, bool all)
        : out_(out), length_(length), mask_(mask), all_(all) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (!PhysicsWorld::InMask(f, mask_)) return -1.f;  // not seen: go on unclipped
        RaycastHit2D h{PhysicsWorld::ColliderOf(f),
                       {point.x, point.y},
                       {normal.x, normal.y},
                       fraction * length_,
                       fraction};
        auto same = std::find_if(out_.begin(), out_.end(),
                                 [&](const RaycastHit2D& o) { return o.collider == h.collider; });
        if (same == out_.end())
            out_.push_back(h);
        else if (h.distance < same->distance)
            *same = h;
        return all_ ? 1.f : fraction;
    }

  private:
    std::vector<RaycastHit2D>& out_;
    float length_;
    std::uint32_t mask_;
    bool all_;
};

// Inside hits first (distance 0), then the cast itself; one hit per collider, nearest first.
std::vector<RaycastHit2D> Cast(World& world, Vec2 origin, Vec2 direction, float distance,
                               std::uint32_t mask, bool all) {
    std::vector<RaycastHit2D> out;
    out.reserve(all ? 16 : 2);
    PhysicsWorld* p = Ready(world);
    if (!p || !(distance >= 0.f)) return out;
    float len = direction.Length();
    Vec2 dir = len > 1e-6f ? direction / len : Vec2{};
    for (Collider2D* c : Containing(*p, origin, mask, all))
        out.push_back({c, origin, -dir, 0.f, 0.f});
    if (!out.empty() && !all) return out;
    distance = std::min(distance, kMaxRayDistance);
    if (len <= 1e-6f || distance <= 0.f) return out;
    Vec2 end = origin + dir * distance;
    RayCallback cb(out, distance, mask, all);
    p->box2d().RayCast(&cb, {origin.x, origin.y}, {end.x, end.y});
    // Box2D reports in no particular order.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.distance < b.distance;
    });
    if (!all && out.size() > 1) out.resize(1);
    return out;
}

}  // namespace

RaycastHit2D Raycast(World& world, Vec2 origin, Vec2 direction, float distance,
                     std::uint32_t layerMask) {
    auto hits = Cast(world, origin, direction, distance, layerMask, false);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> RaycastAll(World& world, Vec2 origin, Vec2 direction, float distance,
                                     std::uint32_t layerMask) {
    return Cast(world, origin, direction, distance, layerMask, true);
}

RaycastHit2D Linecast(World& world, Vec2 a, Vec2 b, std::uint32_t layerMask) {
    return Raycast(world, a, b - a, Vec2::Distance(a, b), layerMask);
}

Collider2D* OverlapPoint(World& world, Vec2 point, std::uint32_t layerMask) {
    PhysicsWorld* p = Ready(world);
    if (!p) return nullptr;
    auto found = Containing(*p, point, layerMask, false);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> OverlapPointAll(World& world, Vec2 point, std::uint32_t layerMask) {
    PhysicsWorld* p = Ready(world);
    return p ? Containing(*p, point, layerMask, true) : std::vector<Collider2D*>{};
}

bool IsTouching(const Collider2D& a, const Collider2D& b) {
    if (!a.simulated() || !b.simulated()) return false;
    PhysicsWorld* p = a.world().Service<PhysicsWorld>();
    return p && p->IsTouching(a, b);
}

}  // namespace engine::Physics2D
