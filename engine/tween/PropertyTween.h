#pragma once
// A tween from a start value to an end value of any property reached through a getter and a
// setter (transforms, colours, a slider's value, a number shown on screen...).
#include <cmath>
#include <type_traits>

#include "engine/tween/AccessorTween.h"
#include "engine/tween/TweenValues.h"

namespace engine {

template <class T>
class PropertyTween : public AccessorTween<T> {
    using Base = AccessorTween<T>;

  public:
    /// `value` is the end (or the start after From, or an offset when relative).
    PropertyTween(typename Base::Getter get, typename Base::Setter set, T value, float seconds)
        : Base(std::move(get), std::move(set), seconds), value_(value) {}

    /// For angles in degrees: the start is read so that the turn takes the short way round.
    void SetShortestAngle(bool on) requires std::is_same_v<T, float> { shortestAngle_ = on; }

  protected:
    void Startup() override {
        using namespace tweenvalues;
        const T current = this->Read();
        const T given = this->relative ? Add(current, value_) : value_;
        start_ = this->isFrom ? given : current;
        const T end = this->isFrom ? current : given;
        change_ = Sub(end, start_);
        if constexpr (std::is_same_v<T, float>) {
            if (shortestAngle_) change_ = std::remainder(change_, 360.f);
        }
    }

    void Render(float eased, std::int64_t cycle, bool silent) override {
        using namespace tweenvalues;
        const float k =
            this->loopType == LoopType::Incremental ? eased + static_cast<float>(cycle) : eased;
        this->Write(Add(start_, Mul(change_, k)));
    }

  private:
    T value_;
    T start_{};
    T change_{};
    bool shortestAngle_ = false;
};

}  // namespace engine
