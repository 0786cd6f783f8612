#pragma once
// Registers the UI components for scene and UI files. A UI file (assets/ui/<name>.json) is
// one object tree in the scene format (see SceneLoader.h) made of these components: a
// screen's root carries a Canvas; a panel's root a RectTransform, and it is made under a
// canvas with SceneLoader::Instantiate(world, "ui/<name>.json", canvasObject, errors).
// UIValidator checks such files.
namespace engine {

class ComponentRegistry;

/// Canvas, RectTransform, CanvasGroup, RectMask, Image, ShapeImage, Text, Button, Toggle,
/// Slider, Scrollbar, ScrollRect, GridLayoutGroup and ContentSizeFitter.
void RegisterUIComponents(ComponentRegistry& registry);

}  // namespace engine
