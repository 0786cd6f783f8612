#pragma once
// Registers the level-play components for scene files.
namespace engine {
class ComponentRegistry;
}

/// Adds TriggerBase, LevelController, RopeManager, J_TestPointer, HandControl, Bubble, PopIn
/// and Pulse.
void RegisterLevelplayComponents(engine::ComponentRegistry& registry);
