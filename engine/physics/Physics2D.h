#pragma once
// Queries against the world's physics (world units; directions need not be normalised).
// Trigger colliders are reported; disabled colliders are not. Shapes stand where the last
// step (or PhysicsWorld::SyncTransforms) put them; layers are read as they are now. A ray that
// starts inside a collider reports it at distance 0, at the origin, with the normal against the ray
// (Box2D alone would miss it).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class World;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    /// From the origin, world units.
    float distance = 0.f;
    /// distance / the cast's length.
    float fraction = 0.f;
    explicit operator bool() const { return collider != nullptr; }
};

namespace Physics2D {

/// Longest ray cast; longer (or infinite) distances are cut to it.
constexpr float kMaxRayDistance = 1000.f;

/// Nearest collider on the ray within `distance`, on a layer of `layerMask`.
RaycastHit2D Raycast(World& world, Vec2 origin, Vec2 direction, float distance,
                     std::uint32_t layerMask = ~0u);
/// Every collider on the ray (one hit each, its nearest), sorted by distance.
std::vector<RaycastHit2D> RaycastAll(World& world, Vec2 origin, Vec2 direction, float distance,
                                     std::uint32_t layerMask = ~0u);
/// Raycast from `a` to `b`.
RaycastHit2D Linecast(World& world, Vec2 a, Vec2 b, std::uint32_t layerMask = ~0u);
/// A collider containing `point`, or null.
Collider2D* OverlapPoint(World& world, Vec2 point, std::uint32_t layerMask = ~0u);
/// Every collider containing `point`.
std::vector<Collider2D*> OverlapPointAll(World& world, Vec2 point, std::uint32_t layerMask = ~0u);
/// The two colliders touched (or overlapped) after the last step.
bool IsTouching(const Collider2D& a, const Collider2D& b);

}  // namespace Physics2D
}  // namespace engine
