#include "src/devtools/HintDriver.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "src/levelplay/hand/HandControl.h"

HintDriver::HintDriver(std::vector<engine::Vec2> path, float speed)
    : path_(std::move(path)), speed_(speed) {
    for (std::size_t i = 1; i < path_.size(); ++i)
        length_ += engine::Vec2::Distance(path_[i - 1], path_[i]);
}

engine::Vec2 HintDriver::PointAt(float s) const {
    for (std::size_t i = 1; i < path_.size(); ++i) {
        const float leg = engine::Vec2::Distance(path_[i - 1], path_[i]);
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
            phase_ = Phase::Move;
            break;
        case Phase::Move:
            travelled_ += speed_ * dt;
            input.Inject({engine::PointerType::Move, screen(PointAt(travelled_))});
            if (travelled_ >= length_) phase_ = Phase::Hold;
            break;
        case Phase::Hold: {
            held_ += dt;
            const HandControl* hand = HandControl::Instance;
            const bool arrived = hand && engine::Vec2::Distance(hand->gameObject().position2D(),
                                                                path_.back()) < ARRIVED;
            if ((arrived && held_ > MIN_HOLD) || held_ >= MAX_HOLD) {
                input.Inject({engine::PointerType::Up, screen(path_.back())});
                phase_ = Phase::Done;
            }
            break;
        }
        case Phase::Done:
            break;
    }
}
