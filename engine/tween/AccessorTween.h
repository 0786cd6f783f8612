#pragma once
// Base of the tweens that reach their property through a getter and a setter. Both are
// dropped when the tween is released, so nothing they captured outlives it.
#include <functional>

#include "engine/tween/TweenNode.h"

namespace engine {

template <class T>
class AccessorTween : public TweenNode {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    AccessorTween(Getter get, Setter set, float seconds)
        : get_(std::move(get)), set_(std::move(set)) {
        duration = seconds;
    }

    void Release() override {
        get_ = nullptr;
        set_ = nullptr;
        TweenNode::Release();
    }

  protected:
    /// The property now (a default value once released).
    T Read() const { return get_ ? get_() : T{}; }
    void Write(T value) const {
        if (set_) set_(value);
    }

  private:
    Getter get_;
    Setter set_;
};

}  // namespace engine
