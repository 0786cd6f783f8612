#pragma once
// Copies of a scene object's drawings (sprites and texts, with their transforms below it),
// for pictures that show what happened in the level. Only what shows now is copied: inactive
// objects, disabled renderers and a trigger's hidden vision sprite are left out.
#include <vector>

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

/// A loot's drawings: its "Art" child by the loot prefabs' convention, else the loot itself.
const engine::Object& LootArt(const engine::Object& loot);

/// Copies each of `sources` (not owned) into `parent` side by side, each scaled to fit its cell
/// of a `size` box centred on the parent's origin (parent's local units). The fit does not
/// depend on `parent`'s own transform, so a parent scaled to nothing (a box about to pop in)
/// gets the same picture. Returns the copies' roots, in order.
std::vector<engine::Object*> CopyRow(engine::World& world,
                                     const std::vector<const engine::Object*>& sources,
                                     engine::Object& parent, int lowestOrder, engine::Vec2 size);

}  // namespace ArtCopy
