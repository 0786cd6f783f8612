#pragma once
// Registers the level-play components for scene files.
namespace engine {
class ComponentRegistry;
}

/// Adds TriggerBase, LevelController, RopeManager, J_TestPointer, HandControl and Bubble.
void RegisterLevelplayComponents(engine::ComponentRegistry& registry);
