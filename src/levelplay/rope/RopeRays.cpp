#include "src/levelplay/rope/RopeRays.h"

#include <bit>

#include "engine/physics/PhysicsWorld.h"

using engine::RaycastHit2D;
using engine::Vec2;

namespace {

// Shorter rays are cast as a point test.
constexpr float kTiny = 1e-5f;

// Ends compared bit for bit: -0 and 0 start the same ray but may be reported differently.
std::uint64_t Bits(Vec2 v) {
    return std::bit_cast<std::uint64_t>(v);
}

}  // namespace

bool RopeRays::Key::operator==(const Key& o) const {
    return valid && o.valid && shapes == o.shapes && mask == o.mask && Bits(from) == Bits(o.from) &&
           Bits(to) == Bits(o.to);
}

RopeRays::Key RopeRays::KeyOf(engine::PhysicsWorld& physics, Vec2 from, Vec2 to,
                              std::uint32_t mask) {
    if (physics_ != &physics) {
        physics_ = &physics;
        for (NearestSlot& s : nearest_) s.key.valid = false;
        for (AllSlot& s : all_) s.key.valid = false;
    }
    return {from, to, mask, physics.ShapesVersion(~0u), true};
}

std::size_t RopeRays::SlotOf(const Key& key) {
    std::uint64_t h = Bits(key.from) * 0x9E3779B97F4A7C15ull;
    h ^= Bits(key.to) * 0xC2B2AE3D27D4EB4Full;
    h ^= key.mask;
    return static_cast<std::size_t>((h ^ (h >> 29)) % kSlots);
}

RaycastHit2D RopeRays::Nearest(engine::PhysicsWorld& physics, Vec2 from, Vec2 to,
                               std::uint32_t mask) {
    const Key key = KeyOf(physics, from, to, mask);
    NearestSlot& slot = nearest_[SlotOf(key)];
    if (slot.key == key) return slot.hit;
    const Vec2 d = to - from;
    const float dist = d.Length();
    if (dist <= kTiny) {
        // A ray of no length only sees what it starts in.
        slot.hit = {};
        slot.hit.collider = engine::Physics2D::OverlapPoint(physics, from, mask);
        slot.hit.point = from;
    } else {
        slot.hit = engine::Physics2D::Raycast(physics, from, d, dist, mask);
    }
    slot.key = key;
    return slot.hit;
}

const std::vector<RaycastHit2D>& RopeRays::All(engine::PhysicsWorld& physics, Vec2 a, Vec2 b) {
    const Key key = KeyOf(physics, a, b, ~0u);
    AllSlot& slot = all_[SlotOf(key)];
    if (slot.key == key) return slot.hits;
    const Vec2 d = b - a;
    const float dist = d.Length();
    if (dist <= kTiny) {
        slot.hits.clear();
        engine::Physics2D::OverlapPointAll(physics, a, found_);
        for (engine::Collider2D* c : found_) {
            RaycastHit2D h;
            h.collider = c;
            h.point = a;
            slot.hits.push_back(h);
        }
    } else {
        engine::Physics2D::RaycastAll(physics, a, d, dist, slot.hits);
    }
    slot.key = key;
    return slot.hits;
}
