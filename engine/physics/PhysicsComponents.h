#pragma once
// Scene-file registration of the physics components.
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

/// Registers Rigidbody2D, BoxCollider2D, CircleCollider2D, PolygonCollider2D, SpringJoint2D.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
