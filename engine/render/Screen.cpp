#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Screen::SetWindowSize(int width, int height) {
    windowW_ = std::max(1, width);
    windowH_ = std::max(1, height);
    // Compare in integers so an exact 3:4 window is never shaved by a rounding pixel.
    if (static_cast<long>(windowW_) * 4 > static_cast<long>(windowH_) * 3) {
        int w = std::max(1, static_cast<int>(std::lround(windowH_ * kWidestAspect)));
        rect_ = {(windowW_ - w) / 2, 0, w, windowH_};
    } else {
        rect_ = {0, 0, windowW_, windowH_};
    }
}

void Screen::SetSafeAreaInsets(int left, int top, int right, int bottom) {
    insetL_ = std::max(0, left);
    insetT_ = std::max(0, top);
    insetR_ = std::max(0, right);
    insetB_ = std::max(0, bottom);
}

PixelRect Screen::safeArea() const {
    // Insets wider than the rect leave an empty area at the left (or top) inset.
    int x0 = std::min(rect_.x + insetL_, rect_.x + rect_.w);
    int y0 = std::min(rect_.y + insetT_, rect_.y + rect_.h);
    int x1 = std::max(x0, rect_.x + rect_.w - insetR_);
    int y1 = std::max(y0, rect_.y + rect_.h - insetB_);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
