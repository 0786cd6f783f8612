#pragma once
// The rope's rays, with a memo of their answers: the rope asks the same rays step after step
// while the arm lies still, and asks some twice in one step. An answer is kept while no shape
// near its ray changed (PhysicsWorld::ShapesStill), so a guard pacing elsewhere costs no new
// casts. Only answers that do not hang on the order the physics tree holds its shapes in are
// kept: a new cast would return exactly the kept answer.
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
    /// `point` lies in a collider, on any layer.
    bool Inside(engine::PhysicsWorld& physics, engine::Vec2 point);

  private:
    // A few dozen slots, each found from its ray's ends: a lookup costs the same however many
    // rays a step casts, and two rays sharing a slot only cost a cast again.
    static constexpr std::size_t kSlots = 64;
    struct Key {
        engine::Vec2 from, to;
        std::uint32_t mask = 0;
        bool operator==(const Key& o) const;
    };
    struct Kept {
        Key key;
        std::uint64_t reading = 0;  // the physics' shape changes when the answer was found
        bool valid = false;
    };
    struct NearestSlot : Kept {
        engine::RaycastHit2D hit;
    };
    struct AllSlot : Kept {
        std::vector<engine::RaycastHit2D> hits;
    };
    struct InsideSlot : Kept {
        bool inside = false;
    };

    /// Forgets every answer when the physics is another one.
    void Use(engine::PhysicsWorld& physics);
    /// The slot of `key` in `slots`. True when its answer still holds; otherwise the slot is
    /// given the key and the physics' reading now, for the caller to fill in.
    template <class Slot>
    bool Claim(engine::PhysicsWorld& physics, std::array<Slot, kSlots>& slots, const Key& key,
               Slot*& slot);
    static std::size_t SlotOf(const Key& key);

    const engine::PhysicsWorld* physics_ = nullptr;
    std::array<NearestSlot, kSlots> nearest_{};
    std::array<AllSlot, kSlots> all_{};
    std::array<InsideSlot, kSlots> inside_{};
    std::vector<engine::Collider2D*> found_;
};
