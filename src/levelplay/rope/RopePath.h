#pragma once
// The arm's wrap geometry, over the rope's two point lists. It never computes a corner: each
// ray from the last wrap point towards the hand that enters a collider adds a point at the
// entry, pushed a little off the surface, so repeated rays crawl along the surface until the
// line passes the corner; trailing points whose line to the hand is clear are dropped. The
// simplified path (start, the points that matter, end) is what is drawn and checked for
// contacts. The path casts the rays and returns what they hit; what a hit means (a goal
// reached, an obstacle touched) is the rope's to judge.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"
#include "src/levelplay/rope/RopeRays.h"

namespace engine {
class PhysicsWorld;
}

class RopePath {
  public:
    /// Works on the rope's `points` (wrap points, shoulder outwards) and `simplified` lists,
    /// both owned by the rope, which may also change them between calls.
    RopePath(std::vector<engine::Vec2>& points, std::vector<engine::Vec2>& simplified);

    /// Wrap rays see the layers of `mask`; new points are pushed `pushOff` world units off the
    /// surface they were found on.
    void Configure(std::uint32_t mask, float pushOff);
    /// The physics the rays are cast in until the next call (not owned; null: every ray
    /// misses). The rope sets it at the start of each step, so a ray costs no lookup.
    void Use(engine::PhysicsWorld* physics) { physics_ = physics; }

    /// The nearest collider on the masked line from `from` to `to` (a line shorter than
    /// 1e-5 sees only what it starts in).
    engine::RaycastHit2D Ray(engine::Vec2 from, engine::Vec2 to);
    /// The masked line from the last point (or `start`) to `end`.
    engine::RaycastHit2D LastLeg(engine::Vec2 start, engine::Vec2 end);
    /// The next wrap ray towards `end`; none when the last point (or `start`) is closer to it
    /// than `reach` or the line is clear.
    engine::RaycastHit2D NextWrap(engine::Vec2 start, engine::Vec2 end, float reach);
    /// Appends the point where `hit` entered its collider, pushed away from the collider's
    /// body and, when that lands inside a collider, along the surface normal too. False (and
    /// nothing added) for a collider tagged "Obstacle": the arm never wraps around one.
    bool AddPoint(const engine::RaycastHit2D& hit);
    /// Drops trailing points whose line to `end` is clear, up to the first that is blocked.
    void DropCleared(engine::Vec2 end);
    /// Rebuilds the simplified path from `start`, the points and `end`; empty without points.
    /// Its rays are cast again only when `start`, a point or a shape on the mask's layers
    /// around them changed since the last build.
    void Simplify(engine::Vec2 start, engine::Vec2 end);
    /// Every collider on the segment from `a` to `b`, on any layer, nearest first. Valid until
    /// the next call.
    const std::vector<engine::RaycastHit2D>& HitsAlong(engine::Vec2 a, engine::Vec2 b);

  private:
    /// The simplified path without its end, from `start` and the points.
    void Connect(engine::Vec2 start);

    std::vector<engine::Vec2>& points_;
    std::vector<engine::Vec2>& simplified_;
    engine::PhysicsWorld* physics_ = nullptr;
    std::uint32_t mask_ = 0;
    float pushOff_ = 0.f;
    RopeRays rays_;
    // The last simplified path without its end, and what it was built from.
    struct Connected {
        std::vector<engine::Vec2> path, points;
        engine::Vec2 start;
        const engine::PhysicsWorld* physics = nullptr;
        std::uint64_t reading = 0;  // the physics' shape changes when it was built
        bool valid = false;
    } connected_;
};
