/*
 * Plays a hint path as pointer events through a small state machine that advances at most one
 * phase per frame. Progress is kept as distance travelled along the path, which is turned back
 * into a point when a move is sent. Rests and the final hold send no events, so the pointer stays
 * where the last one put it.
 */
#include "src/devtools/HintDriver.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "src/levelplay/hand/HandControl.h"

HintDriver::HintDriver(std::vector<engine::Vec2> path, float speed, std::vector<float> pauses)
    : path_(std::move(path)), pauses_(std::move(pauses)), speed_(speed) {
    pauses_.resize(path_.size(), 0.f);
    at_.assign(path_.size(), 0.f);
    // Running distances: points (0,0), (3,0), (3,4) give 0, 3, 7, so length_ is 7.
    for (std::size_t i = 1; i < path_.size(); ++i)
        at_[i] = at_[i - 1] + engine::Vec2::Distance(path_[i - 1], path_[i]);
    length_ = path_.empty() ? 0.f : at_.back();
    nextPause_ = NextPauseAfter(0);
}

std::size_t HintDriver::NextPauseAfter(std::size_t i) const {
    for (std::size_t j = i + 1; j < path_.size(); ++j)
        if (pauses_[j] > 0.f) return j;
    return path_.size();
}

engine::Vec2 HintDriver::PointAt(float s) const {
    for (std::size_t i = 1; i < path_.size(); ++i) {
        const float leg = engine::Vec2::Distance(path_[i - 1], path_[i]);
        // A repeated point makes a leg of length zero, which is skipped to avoid dividing by it.
        // On the path above, s = 5 leaves 2 of the second leg's 4, giving (3,2).
        if (s <= leg && leg > 0.f) return engine::Vec2::Lerp(path_[i - 1], path_[i], s / leg);
        s -= leg;
    }
    return path_.back();
}

void HintDriver::Frame(engine::World& world, engine::Input& input, float dt) {
    if (path_.empty() || phase_ == Phase::Done) return;
    engine::Camera* cam = engine::Camera::main(world);
    auto screen = [cam](engine::Vec2 p) { return cam ? cam->WorldToScreenPoint(p) : p; };
    switch (phase_) {
        case Phase::Down:
            input.Inject({engine::PointerType::Down, screen(path_.front())});
            resting_ = pauses_.front();
            phase_ = Phase::Move;
            break;
        case Phase::Move: {
            if (resting_ > 0.f) {  // held still on the point reached
                resting_ -= dt;
                break;
            }
            // The last point is not a stop here even when it has a pause; its rest is added to the
            // hold instead.
            const bool pauseAhead = nextPause_ + 1 < path_.size();
            const float stop = pauseAhead ? at_[nextPause_] : length_;
            // Clamping makes the finger land exactly on the resting point, so a long frame cannot
            // jump past it; the rest of that frame's distance is dropped. It also lets the
            // comparisons below match exactly.
            travelled_ = std::min(travelled_ + speed_ * dt, stop);
            input.Inject({engine::PointerType::Move, screen(PointAt(travelled_))});
            if (travelled_ >= length_) {
                phase_ = Phase::Hold;
            } else if (pauseAhead && travelled_ >= stop) {
                resting_ = pauses_[nextPause_];
                nextPause_ = NextPauseAfter(nextPause_);
            }
            break;
        }
        case Phase::Hold: {
            held_ += dt;
            const HandControl* hand = HandControl::Instance;
            const bool arrived = hand && engine::Vec2::Distance(hand->gameObject().position2D(),
                                                                path_.back()) < ARRIVED;
            // The last point's own rest comes before the lift.
            const float rest = pauses_.empty() ? 0.f : pauses_.back();
            // With a rest of 0.5 the finger lifts after 0.7 seconds if the hand has arrived,
            // otherwise at 2.0, so a blocked or absent hand cannot hold it down forever.
            if ((arrived && held_ > MIN_HOLD + rest) || held_ >= MAX_HOLD + rest) {
                input.Inject({engine::PointerType::Up, screen(path_.back())});
                phase_ = Phase::Done;
            }
            break;
        }
        case Phase::Done:
            break;
    }
}
