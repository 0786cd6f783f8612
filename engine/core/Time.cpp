#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Time::BeginFrame(float realDelta, bool paused) {
    // Written so that NaN counts as no time at all: a broken clock must not poison game time.
    realDelta = realDelta > 0.f ? std::min(realDelta, 0.25f) : 0.f;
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
    // Steps the cap did not allow are dropped (the game slows); the phase within a step stays.
    if (steps == maxFixedStepsPerFrame && accumulator_ + 1e-6f >= fixedDeltaTime)
        accumulator_ = std::fmod(accumulator_, fixedDeltaTime);
    accumulator_ = std::max(accumulator_, 0.f);
    return steps;
}

}  // namespace engine
