#pragma once
// A tween from a start value to an end value of any property reached through a getter and a
// setter (transforms, colours, a slider's value, a number shown on screen...).
#include <cmath>
#include <functional>
#include <type_traits>

#include "engine/core/tween/TweenNode.h"
#include "engine/core/tween/TweenValues.h"

namespace engine {

template <class T>
class PropertyTween : public TweenNode {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    /// `value` is the end (or the start after From, or an offset when relative).
    PropertyTween(Getter get, Setter set, T value, float seconds)
        : get_(std::move(get)), set_(std::move(set)), value_(value) {
        duration = seconds;
    }

    /// For angles in degrees: the start is read so that the turn takes the short way round.
    void SetShortestAngle(bool on) requires std::is_same_v<T, float> { shortestAngle_ = on; }

    void Release() override {
        get_ = nullptr;
        set_ = nullptr;
        TweenNode::Release();
    }

  protected:
    void Startup() override {
        using namespace tweenvalues;
        const T current = get_ ? get_() : T{};
        const T given = relative ? Add(current, value_) : value_;
        start_ = isFrom ? given : current;
        const T end = isFrom ? current : given;
        change_ = Sub(end, start_);
        if constexpr (std::is_same_v<T, float>) {
            if (shortestAngle_) change_ = std::remainder(change_, 360.f);
        }
    }

    void Render(float eased, std::int64_t cycle, bool silent) override {
        using namespace tweenvalues;
        const float k =
            loopType == LoopType::Incremental ? eased + static_cast<float>(cycle) : eased;
        if (set_) set_(Add(start_, Mul(change_, k)));
    }

  private:
    Getter get_;
    Setter set_;
    T value_;
    T start_{};
    T change_{};
    bool shortestAngle_ = false;
};

}  // namespace engine
