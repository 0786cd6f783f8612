#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Screen::SetWindowSize(int width, int height) {
    windowW_ = std::max(1, width);
    windowH_ = std::max(1, height);
    // Compare in integers so an exact 9:16 window is never shaved by a rounding pixel.
    if (static_cast<long>(windowW_) * 16 > static_cast<long>(windowH_) * 9) {
        int w = std::max(1, static_cast<int>(std::lround(windowH_ * kAspect)));
        rect_ = {(windowW_ - w) / 2, 0, w, windowH_};
    } else {
        rect_ = {0, 0, windowW_, windowH_};
    }
}

}  // namespace engine
