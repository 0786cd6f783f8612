/*
 * Finds a component's physics world on first use; a failed lookup is not remembered, so the next
 * call searches and logs again.
 */
#include "engine/physics/PhysicsComponent.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld* PhysicsComponent::physics() {
    if (!physics_) {
        physics_ = world().Service<PhysicsWorld>();
        if (!physics_)
            Log::Write(std::string("physics: no physics world; ") + TypeName() + " on '" +
                       gameObject().Path() + "' is not simulated");
    }
    return physics_;
}

}  // namespace engine
