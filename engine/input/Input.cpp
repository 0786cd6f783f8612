#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::SetWindowSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

Vec2 Input::FingerPixels(float x, float y) const {
    return {x * static_cast<float>(width_), y * static_cast<float>(height_)};
}

void Input::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as synthetic mouse events; the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            Inject({e.type == SDL_MOUSEBUTTONDOWN ? PointerType::Down : PointerType::Up,
                    Vec2{static_cast<float>(e.button.x), static_cast<float>(e.button.y)}});
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Inject({PointerType::Move,
                    Vec2{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}});
            return;
        case SDL_FINGERDOWN:
            fingers_.insert(e.tfinger.fingerId);
            if (primaryFinger_) return;
            primaryFinger_ = e.tfinger.fingerId;
            Inject({PointerType::Down, FingerPixels(e.tfinger.x, e.tfinger.y)});
            return;
        case SDL_FINGERMOTION:
            if (primaryFinger_ == e.tfinger.fingerId)
                Inject({PointerType::Move, FingerPixels(e.tfinger.x, e.tfinger.y)});
            return;
        case SDL_KEYDOWN:
            if (!e.key.repeat) InjectKey(e.key.keysym.sym);
            return;
        case SDL_FINGERUP:
            fingers_.erase(e.tfinger.fingerId);
            if (primaryFinger_ != e.tfinger.fingerId) return;
            primaryFinger_.reset();
            Inject({PointerType::Up, FingerPixels(e.tfinger.x, e.tfinger.y)});
            return;
        default:
            return;
    }
}

void Input::Inject(const PointerEvent& e) {
    PointerEvent queued = e;
    // A second press while held (mouse and finger together) or a release while up carries
    // only its position; it must not add a press or release the game would see twice.
    if ((e.type == PointerType::Down && queuedHeld_) || (e.type == PointerType::Up && !queuedHeld_))
        queued.type = PointerType::Move;
    if (queued.type == PointerType::Down) queuedHeld_ = true;
    if (queued.type == PointerType::Up) queuedHeld_ = false;
    queue_.push_back(queued);
}

void Input::InjectKey(SDL_Keycode key) {
    keysQueued_.insert(key);
}

void Input::BeginFrame() {
    keysDown_ = std::move(keysQueued_);
    keysQueued_.clear();
    down_ = up_ = false;
    const Vec2 before = position_;
    // Moves are coalesced up to the first press or release, which ends the frame's share: the
    // frame of a press sees the press position, and later moves wait for the next frame.
    while (!queue_.empty()) {
        const PointerEvent e = queue_.front();
        queue_.pop_front();
        position_ = e.position;
        if (e.type == PointerType::Down) {
            down_ = held_ = true;
            break;
        }
        if (e.type == PointerType::Up) {
            up_ = true;
            held_ = false;
            break;
        }
    }
    if (down_)
        taken_ = filter_ && filter_->OnPointer({PointerType::Down, position_});
    else if (taken_ && filter_ && (up_ || position_ != before))
        filter_->OnPointer({up_ ? PointerType::Up : PointerType::Move, position_});
    hidden_ = taken_;
    if (up_) taken_ = false;
}

}  // namespace engine
