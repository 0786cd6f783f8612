#pragma once
// Registers the panel framework's components for UI files.
namespace engine {
class ComponentRegistry;
}

/// Adds UIPanelCtrlBase, UIFadePanel, UIScalePanel and UISlidePanel (the panel bases are
/// abstract: each pop-up registers its own panel type).
void RegisterPanelComponents(engine::ComponentRegistry& registry);
