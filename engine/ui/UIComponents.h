#pragma once
// Registers the UI components for scene and UI files.
namespace engine {

class ComponentRegistry;

/// Canvas, RectTransform, CanvasGroup, RectMask, Image, Text, Button, Toggle, Slider,
/// Scrollbar, ScrollRect, GridLayoutGroup and ContentSizeFitter.
void RegisterUIComponents(ComponentRegistry& registry);

}  // namespace engine
