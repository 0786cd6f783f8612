#pragma once
// The component that makes an object poolable: JPool adds it (or finds a derived one) on the
// objects it makes. Pooled behaviours may derive from it.
#include "engine/core/Component.h"
#include "src/common/IJPool.h"

class JPool;

class JPoolItem : public engine::Component, public IJPool {
    ZORVIK_COMPONENT(JPoolItem)
  public:
    ~JPoolItem() override;

    void RegisterPool(engine::Object* parent, engine::Vec3 position) override;
    /// Without a pool (never pooled, or the pool is gone) the object is only deactivated,
    /// with a warning.
    void ReturnToPool() override;
    void DestroyThis() override;

    /// Waiting in its pool (returned and not handed out again).
    bool InPool() const { return inPool_; }

  protected:
    void OnDestroy() override;

  private:
    friend class JPool;
    void LeavePool();

    JPool* pool_ = nullptr;
    bool inPool_ = false;
};
