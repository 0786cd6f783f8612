#pragma once
// Opening a level scene in a runtime and reading its state, for the level commands.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "src/common/SharedTypes.h"

namespace engine {
class Runtime;
class World;
}  // namespace engine
class LevelController;

namespace LevelSession {

/// "Normal:3" → the scene of level 3 in the Normal list of the level catalogue (mode names
/// Normal, Hard, Expert, LargeMap, any letter case; N from 1). False with `error` naming what
/// is wrong (a malformed text or a level the mode does not have).
bool SceneNameOf(const std::string& spec, std::string& scene, std::string& error);
/// Replaces the world's scene with the level `scene` (a scene name) or, when `file` is not
/// empty, with the scene file at that path (both through the scene manager: the active scene
/// and "sceneLoaded" follow), and starts the level. A file is played as a level file: in
/// `fileMode` (default: ModeOfLevelFile), recording no progress and never moving on to a
/// catalogue level. False with `error` set (the previous scene stays) when it cannot be loaded
/// or has no level controller.
bool Open(engine::Runtime& runtime, const std::string& scene, const std::string& file,
          std::string& error, std::optional<GameMode> fileMode = std::nullopt);
/// The mode a level file is written for: its list's when a list names it, else the one its
/// name starts with ("LargeMap_07"), else Normal.
GameMode ModeOfLevelFile(const std::string& sceneName);
/// The level's controller, or null. A scene is a level scene when it carries one (on any
/// object, also from a prefab): every command asks this, never the scene's text.
LevelController* Controller(engine::World& world);
/// The hint path: world positions of the children of the object named "HintLine".
std::vector<engine::Vec2> HintPath(engine::World& world);
/// Seconds the finger rests on each hint point (its HintPause; 0 without), as long as
/// HintPath.
std::vector<float> HintPauses(engine::World& world);
/// A result was shown or run and its routine is over.
bool Settled(engine::World& world);
/// Wrap points of the live rope now (0 without a rope).
int WrapCount();

}  // namespace LevelSession
