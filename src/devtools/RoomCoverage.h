#pragma once
// The room rule: a level's room art covers the camera's view on every screen from 3:4 (a
// tablet) to 9:21 (the tallest phone), so no screen shows the background past the room's
// edge. Screens from 9:16 to 3:4 show the scene's own camera size, wider as the screen gets
// wider; narrower ones show the narrow-screen size (SetCameraMatchScreen), taller as the
// screen gets taller. The views at the ends of both ranges (3:4 and 9:16 at the scene's size,
// 9:16 and 9:21 at the narrow size) hold every other view between them.
//
// The room's art is every opaque sprite that is drawn outside the play content (the level
// controller's gamePlay), the result pictures and the hint path.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Faults;
class World;
}  // namespace engine

class RoomCoverage {
  public:
    /// The camera size screens narrower than 9:16 show for the level `file` (its mode folder).
    static float NarrowSizeFor(const std::string& file);
    /// Adds one fault per view the room's art leaves uncovered, naming the view and the
    /// uncovered part in world units; `narrowSize` as from NarrowSizeFor.
    static void Check(const engine::World& world, engine::Faults& faults, float narrowSize);
    /// The part of the level every one of those screens shows (the views' overlap), in world
    /// units; false when the level has no camera.
    static bool SharedView(const engine::World& world, float narrowSize, engine::Vec2& min,
                           engine::Vec2& max);
};
