#pragma once
// Registers the HUD's and the result screen's components for UI files.
namespace engine {
class ComponentRegistry;
}

/// Adds UIGameManager, UIPanel, UIGameplayResult, CustomButton and UIFadeScreen.
void RegisterScreenComponents(engine::ComponentRegistry& registry);
