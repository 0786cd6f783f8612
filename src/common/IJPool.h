#pragma once
// A scene object that a pool hands out and takes back instead of creating and destroying it
// each time (reward toasts, flying coins).
#include "engine/core/Math.h"

namespace engine {
class Object;
}

class IJPool {
  public:
    virtual ~IJPool() = default;
    /// Takes the object out of the pool: puts it under `parent` (null: the scene root) at the
    /// world `position` (world units) and activates it. `parent` is not owned.
    virtual void RegisterPool(engine::Object* parent, engine::Vec3 position) = 0;
    /// Deactivates the object and gives it back to its pool for reuse.
    virtual void ReturnToPool() = 0;
    /// Destroys the object for good at the end of the frame; its pool forgets it.
    virtual void DestroyThis() = 0;
};
