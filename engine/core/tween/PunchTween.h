#pragma once
// A punch: the property swings out by `punch` and springs back to where it started,
// `vibrato` times over the tween, each swing smaller than the last. `elasticity` in [0, 1]
// is how far it overshoots to the other side (0: never past the start).
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/tween/TweenNode.h"
#include "engine/core/tween/TweenValues.h"

namespace engine {

/// The punch curve at eased progress `t`: 0 at both ends, first swing towards +1.
inline float PunchWave(float t, int vibrato, float elasticity) {
    const float wave = std::sin(2.f * kPi * static_cast<float>(std::max(1, vibrato)) * t);
    return (1.f - t) * (wave < 0.f ? wave * Clamp01(elasticity) : wave);
}

template <class T>
class PunchTween : public TweenNode {
  public:
    PunchTween(std::function<T()> get, std::function<void(T)> set, T punch, float seconds,
               int vibrato, float elasticity)
        : get_(std::move(get)),
          set_(std::move(set)),
          punch_(punch),
          vibrato_(vibrato),
          elasticity_(elasticity) {
        duration = seconds;
    }

    void Release() override {
        get_ = nullptr;
        set_ = nullptr;
        TweenNode::Release();
    }

  protected:
    void Startup() override { start_ = get_ ? get_() : T{}; }
    void Render(float eased, std::int64_t, bool) override {
        using namespace tweenvalues;
        if (set_) set_(Add(start_, Mul(punch_, PunchWave(eased, vibrato_, elasticity_))));
    }

  private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T punch_;
    int vibrato_;
    float elasticity_;
    T start_{};
};

}  // namespace engine
