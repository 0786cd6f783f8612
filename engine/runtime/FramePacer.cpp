/*
 * Keeps a running due time and returns the seconds left until it, never negative.
 */
#include "engine/runtime/FramePacer.h"

#include <algorithm>

namespace engine {

double FramePacer::Rest(double frameStart, double now) {
    if (!started_ || frameStart - due_ > period_) due_ = frameStart;
    started_ = true;
    due_ += period_;
    return std::max(0.0, due_ - now);
}

}  // namespace engine
