/*
 * Finds the Button and Image of its own object on demand, and holds a single click connection that
 * SetActionBTN drops before making a new one.
 */
#include "src/ui/screens/CustomButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

engine::Button* CustomButton::MyBtn() {
    if (!myBtn) myBtn = GetComponent<engine::Button>();
    return myBtn;
}

engine::Image* CustomButton::MyImage() {
    if (!myImage) myImage = GetComponent<engine::Image>();
    return myImage;
}

void CustomButton::SetActionBTN(std::function<void()> action) {
    click_.Disconnect();
    engine::Button* btn = MyBtn();
    if (btn && action) click_ = btn->onClick.Connect(std::move(action));
}
