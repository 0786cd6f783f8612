#pragma once
// A scene component of which one instance is registered at a time. The first one to wake
// registers itself; a later copy destroys its own object (end of frame), so a persistent
// manager placed in several scenes stays single. Derived classes that override Awake call
// `if (!RegisterSingleton()) return;` first.
#include "engine/core/Component.h"
#include "engine/core/World.h"

template <class T>
class SingletonMono : public engine::Component {
  public:
    /// The registered instance, or null when none is alive; not owned.
    static T* Instance() { return instance_ && !instance_->destroyed() ? instance_ : nullptr; }

    ~SingletonMono() override {
        if (instance_ == this) instance_ = nullptr;
    }

  protected:
    /// Registers this instance; when another live instance is registered, destroys this
    /// object instead and returns false. Calling it again gives the same answer.
    bool RegisterSingleton() {
        T* current = Instance();
        if (current == this) return true;
        if (current) {
            world().Destroy(gameObject());
            return false;
        }
        instance_ = static_cast<T*>(this);
        return true;
    }

    void Awake() override { RegisterSingleton(); }

    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

  private:
    static inline T* instance_ = nullptr;
};
