#pragma once
// What a level scene must hold as a whole, checked on the scene's objects as loaded (no need
// to wake them): one controller, rope, pointer and hand; a trigger on every "Goal" collider;
// a hint path; a room that covers every screen's view; laser emitters that no other hazard
// hides; level objects clear of the HUD's top strip. What each component needs of its own fields it
// states in its Validate.
namespace engine {
class Faults;
class World;
}  // namespace engine

class LevelValidator {
  public:
    /// Adds the level-wide faults of the level built into `world` to `faults`.
    static void Check(const engine::World& world, engine::Faults& faults);
};
