/*
 * Adds the camera, sprite, line, text, particle and frame animation types to the registry it is
 * given.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameAnimator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace engine {

// Types are named one by one as template arguments, so another one needs both its header and a
// line here.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>();
    registry.Register<SpriteRenderer>();
    registry.Register<LineRenderer>();
    registry.Register<TextRenderer>();
    registry.Register<ParticleSystem>();
    registry.Register<FrameAnimator>();
}

}  // namespace engine
