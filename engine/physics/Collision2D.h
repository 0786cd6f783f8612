#pragma once
// What a solid contact callback receives, seen from the object being told.
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Object;
class Rigidbody2D;

struct Collision2D {
    Collider2D* collider = nullptr;       ///< the other collider
    Collider2D* otherCollider = nullptr;  ///< this object's own collider
    Rigidbody2D* rigidbody = nullptr;     ///< the other collider's body (null when static)
    Object* gameObject = nullptr;         ///< the other collider's object
    /// First contact point in world units (zero on exit).
    Vec2 point;
    /// Unit normal pointing from the other collider towards this one (zero on exit).
    Vec2 normal;
};

}  // namespace engine
