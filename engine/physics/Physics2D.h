#pragma once
// Queries against the world's physics (world units; directions need not be normalised).
// Trigger colliders are reported; disabled colliders are not. Shapes stand where the last
// step (or PhysicsWorld::SyncTransforms) put them; layers are read as they are now. A ray that
// starts inside a collider reports it at distance 0, at the origin, with the normal against the ray
// (Box2D alone would miss it).
//
// Each query comes in two forms: on a World, which finds its physics first, and on the
// PhysicsWorld itself, for callers that cast many rays a step. Neither allocates for a single
// hit; the list forms on a PhysicsWorld fill a list the caller keeps.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class PhysicsWorld;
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

/// Nearest collider on the ray within `distance`, on a layer of `layerMask`; of colliders at
/// the same distance, the one the physics tree holds first.
RaycastHit2D Raycast(World& world, Vec2 origin, Vec2 direction, float distance,
                     std::uint32_t layerMask = ~0u);
RaycastHit2D Raycast(PhysicsWorld& physics, Vec2 origin, Vec2 direction, float distance,
                     std::uint32_t layerMask = ~0u);
/// The same, telling in `treeOrder` whether the answer hangs on the order the physics tree
/// holds its shapes in: the ray starts inside a collider, or two shapes lie at one distance.
/// Otherwise the same cast answers the same while the shapes near the ray stay as they are
/// (PhysicsWorld::ShapesStill), whatever moves elsewhere.
RaycastHit2D Raycast(PhysicsWorld& physics, Vec2 origin, Vec2 direction, float distance,
                     std::uint32_t layerMask, bool& treeOrder);
/// Every collider on the ray (one hit each, its nearest), sorted by distance.
std::vector<RaycastHit2D> RaycastAll(World& world, Vec2 origin, Vec2 direction, float distance,
                                     std::uint32_t layerMask = ~0u);
/// The same into `hits` (emptied first; its storage is reused).
void RaycastAll(PhysicsWorld& physics, Vec2 origin, Vec2 direction, float distance,
                std::vector<RaycastHit2D>& hits, std::uint32_t layerMask = ~0u);
/// The same, telling in `treeOrder` whether the list hangs on the tree's order: the ray starts
/// inside two colliders or more, or two shapes lie at one distance.
void RaycastAll(PhysicsWorld& physics, Vec2 origin, Vec2 direction, float distance,
                std::vector<RaycastHit2D>& hits, std::uint32_t layerMask, bool& treeOrder);
/// Raycast from `a` to `b`.
RaycastHit2D Linecast(World& world, Vec2 a, Vec2 b, std::uint32_t layerMask = ~0u);
/// A collider containing `point`, or null.
Collider2D* OverlapPoint(World& world, Vec2 point, std::uint32_t layerMask = ~0u);
Collider2D* OverlapPoint(PhysicsWorld& physics, Vec2 point, std::uint32_t layerMask = ~0u);
/// Every collider containing `point`.
std::vector<Collider2D*> OverlapPointAll(World& world, Vec2 point, std::uint32_t layerMask = ~0u);
/// The same into `found` (emptied first; its storage is reused).
void OverlapPointAll(PhysicsWorld& physics, Vec2 point, std::vector<Collider2D*>& found,
                     std::uint32_t layerMask = ~0u);
/// The two colliders touched (or overlapped) after the last step.
bool IsTouching(const Collider2D& a, const Collider2D& b);

}  // namespace Physics2D
}  // namespace engine
