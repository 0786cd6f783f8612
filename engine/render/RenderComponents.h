#pragma once
// Registers the drawing components for scene files.
namespace engine {

class ComponentRegistry;

/// Camera, SpriteRenderer, LineRenderer, TextRenderer, ParticleSystem and FrameAnimator.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
