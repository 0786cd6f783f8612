#pragma once
// Between the engine's types and Box2D's, for the physics layer's own files.
#include <box2d/box2d.h>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/WorldLimits.h"

namespace engine {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

/// Whether Box2D may take `o`'s place (it asserts on non-finite values, and far out a float
/// has no precision left).
inline bool Placeable(const Object& o) {
    return WorldLimits::InReach(o.position2D()) && WorldLimits::Turnable(o.rotation());
}

/// Moves `body` to `o`'s place; false (the body left where it was) when it is not Placeable.
inline bool Place(b2Body* body, const Object& o) {
    if (!Placeable(o)) return false;
    body->SetTransform(ToB2(o.position2D()), o.rotation() * kDeg2Rad);
    return true;
}

}  // namespace engine
