#pragma once
// Base of the physics components: remembers the physics world a component registered with,
// so that its destruction unregisters it even when OnDisable never ran (the World going away)
// and so that a physics world that goes first can cut the link.
#include "engine/core/Component.h"

namespace engine {

class PhysicsWorld;

class PhysicsComponent : public Component {
  protected:
    /// The world's physics service, remembered on first use; null (with a log line) when the
    /// world has none. Not owned.
    PhysicsWorld* physics();
    /// The remembered physics world, without looking it up.
    PhysicsWorld* linkedPhysics() const { return physics_; }

  private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    /// Its object was last placed beyond WorldLimits::kReach (logged once per excursion).
    bool beyondReach_ = false;
};

}  // namespace engine
