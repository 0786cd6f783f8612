/*
 * Answers three kinds of ray question from fixed tables, casting only when a stored answer cannot
 * be reused. Each query builds a key, and Claim finds its slot and either confirms the answer or
 * stamps the slot with the key and a fresh reading. After a miss the query must write both the
 * answer and the valid flag, since Claim leaves the old flag standing.
 */
#include "src/levelplay/rope/RopeRays.h"

#include <algorithm>
#include <bit>

#include "engine/physics/PhysicsWorld.h"

using engine::RaycastHit2D;
using engine::Vec2;

namespace {

// Shorter rays are cast as a point test.
constexpr float kTiny = 1e-5f;

// Ends compared bit for bit: -0 and 0 start the same ray but may be reported differently.
std::uint64_t Bits(Vec2 v) {
    // The cast compiles only while Vec2 is trivially copyable and exactly 64 bits wide.
    return std::bit_cast<std::uint64_t>(v);
}

}  // namespace

bool RopeRays::Key::operator==(const Key& o) const {
    return mask == o.mask && Bits(from) == Bits(o.from) && Bits(to) == Bits(o.to);
}

void RopeRays::Use(engine::PhysicsWorld& physics) {
    if (physics_ == &physics) return;
    physics_ = &physics;
    // Clearing the flags is enough to force new casts; the hit vectors keep their memory for later
    // use.
    for (NearestSlot& s : nearest_) s.valid = false;
    for (AllSlot& s : all_) s.valid = false;
    for (InsideSlot& s : inside_) s.valid = false;
}

template <class Slot>
bool RopeRays::Claim(engine::PhysicsWorld& physics, std::array<Slot, kSlots>& slots, const Key& key,
                     Slot*& slot) {
    Use(physics);
    slot = &slots[SlotOf(key)];
    if (slot->valid && slot->key == key) {
        // The ray may run in either direction on each axis, so the corners of its box are sorted:
        // from (3, 1) to (1, 4) gives (1, 1) and (3, 4).
        const Vec2 lower{std::min(key.from.x, key.to.x), std::min(key.from.y, key.to.y)};
        const Vec2 upper{std::max(key.from.x, key.to.x), std::max(key.from.y, key.to.y)};
        if (physics.ShapesStill(slot->reading, key.mask, lower, upper)) return true;
    }
    slot->key = key;
    slot->reading = physics.ShapesReading();
    return false;
}

std::size_t RopeRays::SlotOf(const Key& key) {
    std::uint64_t h = Bits(key.from) * 0x9E3779B97F4A7C15ull;
    h ^= Bits(key.to) * 0xC2B2AE3D27D4EB4Full;
    h ^= key.mask;
    // With 64 slots the remainder sees just the low six bits, so higher bits are folded down
    // first.
    return static_cast<std::size_t>((h ^ (h >> 29)) % kSlots);
}

RaycastHit2D RopeRays::Nearest(engine::PhysicsWorld& physics, Vec2 from, Vec2 to,
                               std::uint32_t mask) {
    NearestSlot* kept = nullptr;
    if (Claim(physics, nearest_, {from, to, mask}, kept)) return kept->hit;
    NearestSlot& slot = *kept;
    const Vec2 d = to - from;
    const float dist = d.Length();
    if (dist <= kTiny) {
        // A ray of no length only sees what it starts in (the first collider the tree holds).
        slot.hit = {};
        slot.hit.collider = engine::Physics2D::OverlapPoint(physics, from, mask);
        slot.hit.point = from;
        slot.valid = false;
        return slot.hit;
    }
    bool treeOrder = false;
    slot.hit = engine::Physics2D::Raycast(physics, from, d, dist, mask, treeOrder);
    slot.valid = !treeOrder;
    return slot.hit;
}

const std::vector<RaycastHit2D>& RopeRays::All(engine::PhysicsWorld& physics, Vec2 a, Vec2 b) {
    AllSlot* kept = nullptr;
    if (Claim(physics, all_, {a, b, ~0u}, kept)) return kept->hits;
    AllSlot& slot = *kept;
    const Vec2 d = b - a;
    const float dist = d.Length();
    if (dist <= kTiny) {
        // The slot's vector may still hold another ray's hits, and this branch appends.
        slot.hits.clear();
        engine::Physics2D::OverlapPointAll(physics, a, found_);
        for (engine::Collider2D* c : found_) {
            RaycastHit2D h;
            h.collider = c;
            h.point = a;
            slot.hits.push_back(h);
        }
        slot.valid = false;
        return slot.hits;
    }
    bool treeOrder = false;
    engine::Physics2D::RaycastAll(physics, a, d, dist, slot.hits, ~0u, treeOrder);
    slot.valid = !treeOrder;
    return slot.hits;
}

bool RopeRays::Inside(engine::PhysicsWorld& physics, Vec2 point) {
    InsideSlot* kept = nullptr;
    // A point is keyed as a ray with equal ends, so the box checked for changes shrinks to that
    // point.
    if (Claim(physics, inside_, {point, point, ~0u}, kept)) return kept->inside;
    InsideSlot& slot = *kept;
    // Which collider the tree holds first does not matter here, only whether there is one.
    slot.inside = engine::Physics2D::OverlapPoint(physics, point) != nullptr;
    slot.valid = true;
    return slot.inside;
}
