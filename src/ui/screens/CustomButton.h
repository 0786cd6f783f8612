#pragma once
// A button with exactly one click action: setting an action replaces the one before.
//
// Scene JSON: no fields; it sits on an object carrying a Button (and usually an Image).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class CustomButton : public engine::Component {
    ZORVIK_COMPONENT(CustomButton)
  public:
    /// The button on the same object (found on first use; null when there is none).
    engine::Button* MyBtn();
    /// The image on the same object (found on first use; null when there is none).
    engine::Image* MyImage();
    /// Makes `action` the button's only click action (an empty one leaves it without any).
    virtual void SetActionBTN(std::function<void()> action);

  private:
    engine::Button* myBtn = nullptr;
    engine::Image* myImage = nullptr;
    engine::Connection click_;
};
