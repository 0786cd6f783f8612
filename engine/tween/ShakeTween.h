#pragma once
// A shake: the property jolts `vibrato` times to random offsets within `strength` around
// where it started and comes back there at the end. `randomness` (0..180 degrees) is how far
// each jolt's direction may stray from straight back across; with `fadeOut` the jolts shrink
// towards the end. The offsets are drawn when the shake is made.
#include <algorithm>
#include <cmath>
#include <random>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/AccessorTween.h"
#include "engine/tween/TweenValues.h"

namespace engine {

template <class T>  // float (an angle) or Vec2
class ShakeTween : public AccessorTween<T> {
    using Base = AccessorTween<T>;

  public:
    ShakeTween(typename Base::Getter get, typename Base::Setter set, float seconds, T strength,
               int vibrato, float randomness, bool fadeOut, std::mt19937& random)
        : Base(std::move(get), std::move(set), seconds) {
        const int jolts = std::max(1, vibrato);
        const float spread = std::clamp(randomness, 0.f, 180.f);
        std::uniform_real_distribution<float> unit(0.f, 1.f);
        offsets_.reserve(jolts + 2);
        offsets_.push_back(T{});
        float angle = unit(random) * 360.f;
        for (int i = 0; i < jolts; ++i) {
            const float amp = fadeOut ? 1.f - static_cast<float>(i) / jolts : 1.f;
            if constexpr (std::is_same_v<T, Vec2>) {
                if (i > 0) angle += 180.f + (unit(random) * 2.f - 1.f) * spread;
                const float rad = angle * kDeg2Rad;
                offsets_.push_back(
                    {std::cos(rad) * strength.x * amp, std::sin(rad) * strength.y * amp});
            } else {
                const float side = (i % 2 == 0) == (angle < 180.f) ? 1.f : -1.f;
                offsets_.push_back(side * strength * amp * (1.f - unit(random) * spread / 180.f));
            }
        }
        offsets_.push_back(T{});
    }

  protected:
    void Startup() override { start_ = this->Read(); }
    void Render(float eased, std::int64_t, bool) override {
        using namespace tweenvalues;
        const float s = Clamp01(eased) * static_cast<float>(offsets_.size() - 1);
        const std::size_t j = std::min(static_cast<std::size_t>(s), offsets_.size() - 2);
        const float f = s - static_cast<float>(j);
        const T offset = Add(offsets_[j], Mul(Sub(offsets_[j + 1], offsets_[j]), f));
        this->Write(Add(start_, offset));
    }

  private:
    std::vector<T> offsets_;  // rest, the jolts, rest
    T start_{};
};

}  // namespace engine
