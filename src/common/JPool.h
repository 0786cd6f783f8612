#pragma once
// A small pool of scene objects made by a factory (usually a prefab instantiation). Objects
// handed back wait inactive and are reused before new ones are made.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "src/common/JPoolItem.h"

namespace engine {
class Object;
class World;
}  // namespace engine

class JPool {
  public:
    /// Makes one new object in the world, or returns null when it cannot.
    using Factory = std::function<engine::Object*(engine::World&)>;

    /// `world` is not owned and must outlive the pool.
    JPool(engine::World& world, Factory factory);
    /// Its objects stay in the scene, no longer pooled.
    ~JPool();
    JPool(const JPool&) = delete;
    JPool& operator=(const JPool&) = delete;

    /// An active object under `parent` at the world `position`: a returned one when there is
    /// one, otherwise a new one from the factory. Null (with a warning) when the factory fails.
    /// The object belongs to the world.
    JPoolItem* Get(engine::Object* parent, engine::Vec3 position);

    /// Objects waiting in the pool.
    std::size_t FreeCount() const { return free_.size(); }
    /// Objects made by this pool and still alive, out or waiting.
    std::size_t Count() const { return items_.size(); }

  private:
    friend class JPoolItem;
    void GiveBack(JPoolItem& item);
    void TakeOut(JPoolItem& item);
    void Forget(JPoolItem& item);

    engine::World& world_;
    Factory factory_;
    std::vector<JPoolItem*> items_;
    std::vector<JPoolItem*> free_;
};
