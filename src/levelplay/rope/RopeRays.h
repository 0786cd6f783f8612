#pragma once
// The rope's rays, with a memo of their answers: the rope asks the same rays step after step
// while the arm lies still, and asks some twice in one step. An answer is kept until the
// physics' shapes change in any way (ShapesVersion over every layer): until then the
// broad-phase tree a ray walks is the very same, so a new cast would return exactly the kept
// answer, down to which of two colliders at one distance comes first.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"

namespace engine {
class PhysicsWorld;
}

class RopeRays {
  public:
    /// The nearest collider on a layer of `mask` on the line from `from` to `to` (a line
    /// shorter than 1e-5 sees only what it starts in).
    engine::RaycastHit2D Nearest(engine::PhysicsWorld& physics, engine::Vec2 from, engine::Vec2 to,
                                 std::uint32_t mask);
    /// Every collider on the segment from `a` to `b`, on any layer, nearest first. Valid until
    /// the next call.
    const std::vector<engine::RaycastHit2D>& All(engine::PhysicsWorld& physics, engine::Vec2 a,
                                                 engine::Vec2 b);

  private:
    // A few dozen slots, each found from its ray's ends: a lookup costs the same however many
    // rays a step casts, and two rays sharing a slot only cost a cast again.
    static constexpr std::size_t kSlots = 64;
    struct Key {
        engine::Vec2 from, to;
        std::uint32_t mask = 0;
        std::uint64_t shapes = 0;
        bool valid = false;
        bool operator==(const Key& o) const;
    };
    struct NearestSlot {
        Key key;
        engine::RaycastHit2D hit;
    };
    struct AllSlot {
        Key key;
        std::vector<engine::RaycastHit2D> hits;
    };

    /// The key of a ray now, forgetting every answer when the physics is another one.
    Key KeyOf(engine::PhysicsWorld& physics, engine::Vec2 from, engine::Vec2 to,
              std::uint32_t mask);
    static std::size_t SlotOf(const Key& key);

    const engine::PhysicsWorld* physics_ = nullptr;
    std::array<NearestSlot, kSlots> nearest_{};
    std::array<AllSlot, kSlots> all_{};
    std::vector<engine::Collider2D*> found_;
};
