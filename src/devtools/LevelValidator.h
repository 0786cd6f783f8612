#pragma once
// The data invariants of a level scene, checked on the scene's objects as loaded (no need to
// wake them). Each fault names the file, the object and the field.
#include <string>
#include <vector>

namespace engine {
class World;
}

class LevelValidator {
  public:
    /// Faults of the level built into `world` from `file` (empty when it is sound).
    static std::vector<std::string> Check(const engine::World& world, const std::string& file);
};
