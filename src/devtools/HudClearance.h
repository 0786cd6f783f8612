#pragma once
// The "nothing important hides" rule for the level's HUD: the top strip of the play screen
// (the level-select button top-left, the level caption top-centre, the coin balance
// top-right, as laid out in assets/ui/MainCanvas.json's TopMenu) draws over the level, so no
// piece of the play area (a child of the level controller's gamePlay) that the player must see
// may lie under one of them on any screen from 3:4 to 9:21: loot, sub-goals, switches and
// hazards, clocks and cameras included (a piece with a trigger on it or below it). Its extent
// is every shown drawing of it (hidden ones, the hint-only vision cones and objects switched off
// at the start, do not count); an overlap of a tenth of a unit (an outline, a shadow's edge)
// hides nothing. A guard on patrol or a loot on a cart is checked where it starts and at each
// point of its route. Scenery may run under the strip: a wall reaching the room's top edge is
// still seen.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Faults;
class World;
}  // namespace engine

class HudClearance {
  public:
    /// A HUD element's rectangle in world units for one screen.
    struct Box {
        const char* name;
        engine::Vec2 min, max;
    };
    /// The top strip's elements on a screen of `aspect` (width / height) whose camera at
    /// `centre` shows `size` world units above and below it.
    static std::vector<Box> TopStrip(engine::Vec2 centre, float aspect, float size);
    /// One fault per level object under the top strip, on the first screen it is found on;
    /// `narrowSize` as from RoomCoverage::NarrowSizeFor.
    static void Check(const engine::World& world, engine::Faults& faults, float narrowSize);
};
