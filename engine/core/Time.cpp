#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

int Time::BeginFrame(float realDelta, bool paused) {
    realDelta = std::clamp(realDelta, 0.f, 0.25f);
    ++frameCount_;
    unscaledDeltaTime_ = realDelta;
    realtime_ += realDelta;
    deltaTime_ = paused ? 0.f : realDelta * timeScale;
    time_ += deltaTime_;
    accumulator_ += deltaTime_;
    int steps = 0;
    // A small epsilon keeps exact multiples of the step (tests advance by 0.02) from
    // drifting a step late through float rounding.
    while (accumulator_ + 1e-6f >= fixedDeltaTime && steps < maxFixedStepsPerFrame) {
        accumulator_ -= fixedDeltaTime;
        ++steps;
    }
    if (steps == maxFixedStepsPerFrame) accumulator_ = std::min(accumulator_, fixedDeltaTime);
    accumulator_ = std::max(accumulator_, 0.f);
    return steps;
}

}  // namespace engine
