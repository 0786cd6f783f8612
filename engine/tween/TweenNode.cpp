#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// Frame deltas are floats: fifty steps of 0.02 s land a hair short of one second.
constexpr double kEps = 1e-6;
// A very short loop under a long frame: render the ends of at most this many loops per step.
constexpr std::int64_t kMaxCyclesPerStep = 64;

// Runs a copy: the callback may replace or clear its own slot (a handle set anew, a restart
// with new callbacks) without destroying itself while it runs.
void Fire(const std::function<void()>& fn) {
    std::function<void()> copy = fn;
    copy();
}
}  // namespace

double TweenNode::FullDuration() const {
    if (duration <= 0.f) return delay;  // a tween of no length ends at once, loops or not
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + static_cast<double>(duration) * loops;
}

void TweenNode::RenderAt(std::int64_t cycle, double local, bool silent) {
    double x = duration > 0.f ? local / duration : 1.0;
    if (Backwards(cycle)) x = 1.0 - x;
    const float fx = static_cast<float>(std::clamp(x, 0.0, 1.0));
    Render(customEase ? customEase(fx) : EaseValue(ease, fx), cycle, silent);
}

void TweenNode::GoTo(double position, bool silent) {
    if (!alive_) return;
    position_ = std::clamp(position, 0.0, FullDuration());
    if (!started_) {
        if (position_ + kEps < delay) return;
        started_ = true;
        Startup();
        if (!silent && onStart) {
            Fire(onStart);
            if (!alive_) return;
        }
    }
    const double t = std::max(0.0, position_ - delay);
    std::int64_t c = 0;
    double local = 0.0;
    bool done = false;
    if (duration <= 0.f) {
        c = loops > 0 ? loops - 1 : 0;
        done = true;
    } else if (loops > 0 && t + kEps >= static_cast<double>(duration) * loops) {
        c = loops - 1;
        local = duration;
        done = true;
    } else {
        c = static_cast<std::int64_t>(std::floor(t / duration));
        if (loops > 0) c = std::min<std::int64_t>(c, loops - 1);
        local = t - static_cast<double>(c) * duration;
    }

    if (c > cycle_) {
        // Each loop passed is rendered to its end first, so its last values and callbacks
        // are not skipped by a long frame.
        cycle_ = std::max(cycle_, c - kMaxCyclesPerStep);
        for (std::int64_t k = cycle_; k < c; ++k) {
            RenderAt(k, duration, silent);
            if (!alive_) return;
            if (!silent && onStepComplete) {
                Fire(onStepComplete);
                if (!alive_) return;
            }
            cycle_ = k + 1;
            BeginCycle(k + 1);
        }
    } else if (c < cycle_) {
        for (std::int64_t k = std::min(cycle_, c + kMaxCyclesPerStep); k > c; --k)
            RenderAt(k, 0.0, true);
        RenderAt(c, duration, true);
        cycle_ = c;
    }
    RenderAt(c, local, silent);
    if (!alive_) return;
    if (!silent && onUpdate) {
        onUpdate();
        if (!alive_) return;
    }
    if (!done) {
        complete_ = false;
        return;
    }
    if (complete_) return;
    complete_ = true;
    if (silent) return;
    if (onStepComplete) {
        Fire(onStepComplete);
        if (!alive_ || !complete_) return;
    }
    if (onComplete) Fire(onComplete);
}

void TweenNode::Rewind() {
    if (!alive_) return;
    if (started_) GoTo(0.0, true);
    position_ = 0.0;
    cycle_ = 0;
    complete_ = false;
    BeginCycle(0);
}

void TweenNode::JumpToEnd() {
    if (!alive_ || complete_) return;
    if (loops < 0) loops = static_cast<int>(std::min<std::int64_t>(cycle_ + 1, INT32_MAX));
    GoTo(FullDuration(), false);
}

void TweenNode::Settle() {
    if (!alive_ || !complete_) return;
    if (autoKill)
        Kill();
    else
        playing_ = false;
}

void TweenNode::Kill() {
    if (!alive_) return;
    alive_ = false;
    playing_ = false;
    KillParts();
    if (manager_) manager_->NoteDead();
    if (onKill) Fire(onKill);
}

void TweenNode::Release() {
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
    customEase = nullptr;
}

}  // namespace engine
