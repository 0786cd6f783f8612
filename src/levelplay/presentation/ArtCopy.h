#pragma once
// Copies of a scene object's drawings (sprites and texts, with their transforms below it),
// for pictures that show what happened in the level. Only what shows now is copied: inactive
// objects, disabled renderers and a trigger's hidden vision sprite are left out.
#include "engine/core/Math.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace ArtCopy {

/// Copies `source`'s drawings into a new child of `parent` at the parent's origin (its own
/// transform reset), orders shifted so the lowest is `lowestOrder`. Returns the copy's root;
/// `min` and `max` get its drawn bounds in `parent`'s local units (both zero when nothing was
/// drawn).
engine::Object& Copy(engine::World& world, const engine::Object& source, engine::Object& parent,
                     int lowestOrder, engine::Vec2& min, engine::Vec2& max);

}  // namespace ArtCopy
