#pragma once
// The layer names and collision matrix from the settings asset ("settings/physics.json"):
//   {"layers": ["Default", "Scenery", ...], "collide": {"Hand": ["Scenery", "Goal"], ...}}
// Every pair collides unless a layer listed under "collide" leaves the other out of its list.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class World;

/// Replaces the world's layer table from `doc`; false with `error` naming the field (and the
/// table left unchanged) on bad input.
bool LoadPhysicsSettings(World& world, const nlohmann::json& doc, std::string& error);

}  // namespace engine
