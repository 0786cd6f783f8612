#pragma once
// A punch: the property swings out by `punch` and springs back to where it started,
// `vibrato` times over the tween, each swing smaller than the last. `elasticity` in [0, 1]
// is how far it overshoots to the other side (0: never past the start).
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/tween/AccessorTween.h"
#include "engine/tween/TweenValues.h"

namespace engine {

/// The punch curve at eased progress `t`: 0 at both ends, first swing towards +1.
inline float PunchWave(float t, int vibrato, float elasticity) {
    const float wave = std::sin(2.f * kPi * static_cast<float>(std::max(1, vibrato)) * t);
    return (1.f - t) * (wave < 0.f ? wave * Clamp01(elasticity) : wave);
}

template <class T>
class PunchTween : public AccessorTween<T> {
    using Base = AccessorTween<T>;

  public:
    PunchTween(typename Base::Getter get, typename Base::Setter set, T punch, float seconds,
               int vibrato, float elasticity)
        : Base(std::move(get), std::move(set), seconds),
          punch_(punch),
          vibrato_(vibrato),
          elasticity_(elasticity) {}

  protected:
    void Startup() override { start_ = this->Read(); }
    void Render(float eased, std::int64_t, bool) override {
        using namespace tweenvalues;
        this->Write(Add(start_, Mul(punch_, PunchWave(eased, vibrato_, elasticity_))));
    }

  private:
    T punch_;
    int vibrato_;
    float elasticity_;
    T start_{};
};

}  // namespace engine
