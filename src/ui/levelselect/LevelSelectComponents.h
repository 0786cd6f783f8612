#pragma once
// Registers the level list, the mode buttons and the unlock pop-ups for scene files.
namespace engine {
class ComponentRegistry;
}

void RegisterLevelSelectComponents(engine::ComponentRegistry& registry);
