#pragma once
// Registers the level-flow components for scene and prefab files.
namespace engine {
class ComponentRegistry;
}

/// Adds DataCollectScene, SetCameraMatchScreen, ModeUnlockManager and GamePlayManager.
void RegisterLevelsComponents(engine::ComponentRegistry& registry);
