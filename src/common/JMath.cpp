#include "src/common/JMath.h"

#include <cmath>

float JMath::WrapAngle(float a) {
    if (!std::isfinite(a)) return a;
    // Far out, subtracting 360 no longer changes a float; fold it near the range first.
    if (std::fabs(a) > 360.f * 1024.f) a = std::fmod(a, 360.f);
    while (a > 360.f) a -= 360.f;
    while (a < 0.f) a += 360.f;
    return a;
}

float JMath::LookAt2D(engine::Vec2 forward) {
    return WrapAngle(std::atan2(forward.y, forward.x) * engine::kRad2Deg);
}
