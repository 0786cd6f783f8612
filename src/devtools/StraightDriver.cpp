/*
 * Plays a level by injecting pointer events, one Frame call at a time. The constructor fixes the
 * visiting order, then phase_ runs forward through press, moves, hold and release, with lifted()
 * true at the end. The finger is kept in world units and converted to screen coordinates only when
 * an event is injected.
 */
#include "src/devtools/StraightDriver.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "src/levelplay/hand/HandControl.h"

StraightDriver::StraightDriver(engine::Vec2 start, std::vector<engine::Object*> goals, float speed)
    : finger_(start), speed_(speed) {
    // Nearest first, then the nearest to that one, and so on.
    engine::Vec2 from = start;
    // The order uses positions at construction and is not revised later. On a line from 0, goals
    // at 3, -1 and 5 are visited as -1, 3, 5.
    while (!goals.empty()) {
        auto nearest = std::min_element(goals.begin(), goals.end(), [from](auto* a, auto* b) {
            return engine::Vec2::Distance(from, a->position2D()) <
                   engine::Vec2::Distance(from, b->position2D());
        });
        // Read and stored before the erase, which invalidates the iterator.
        from = (*nearest)->position2D();
        goals_.push_back(*nearest);
        goals.erase(nearest);
    }
}

engine::Vec2 StraightDriver::Target() const {
    // After the last goal next_ equals the size, so the clamp keeps Hold aimed at that goal. The
    // list must not be empty: Move is entered only with goals, and Hold tests for none first.
    const engine::Object* g = goals_[std::min(next_, goals_.size() - 1)];
    // A destroyed goal yields the finger's own position, so Move counts it as reached and goes on
    // to the next.
    return g->IsDestroyed() ? finger_ : g->position2D();
}

void StraightDriver::Frame(engine::World& world, engine::Input& input, float dt) {
    if (phase_ == Phase::Done) return;
    engine::Camera* cam = engine::Camera::main(world);
    auto screen = [cam](engine::Vec2 p) { return cam ? cam->WorldToScreenPoint(p) : p; };
    switch (phase_) {
        case Phase::Down:
            input.Inject({engine::PointerType::Down, screen(finger_)});
            phase_ = goals_.empty() ? Phase::Hold : Phase::Move;
            break;
        case Phase::Move: {
            const engine::Vec2 target = Target();
            const engine::Vec2 d = target - finger_;
            const float step = speed_ * dt;
            // Lands exactly on a target within one step instead of overshooting. This also covers
            // a zero distance, which has no direction to normalise.
            finger_ = d.Length() <= step ? target : finger_ + d.Normalized() * step;
            input.Inject({engine::PointerType::Move, screen(finger_)});
            // The index advances only when the finger is on target, by at most one goal a frame.
            if (engine::Vec2::Distance(finger_, target) < ON_TARGET && ++next_ >= goals_.size())
                phase_ = Phase::Hold;
            break;
        }
        case Phase::Hold: {
            held_ += dt;
            const HandControl* hand = HandControl::Instance;
            // Measures the hand, not the finger, since the hand may still be on its way.
            const bool arrived =
                goals_.empty() || (hand && engine::Vec2::Distance(hand->gameObject().position2D(),
                                                                  Target()) < ARRIVED);
            // MAX_HOLD releases even if the hand never arrives, so the run cannot hang here.
            if ((arrived && held_ > MIN_HOLD) || held_ >= MAX_HOLD) {
                input.Inject({engine::PointerType::Up, screen(finger_)});
                phase_ = Phase::Done;
            }
            break;
        }
        case Phase::Done:
            break;
    }
}
