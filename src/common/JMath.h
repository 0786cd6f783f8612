#pragma once
// Angle helpers in degrees.
#include "engine/core/Math.h"

class JMath {
  public:
    /// Two pi, as a float.
    static constexpr float PI2 = 6.2831855f;
    /// Subtracts 360 while `a` > 360 and adds 360 while `a` < 0, so the result is in [0, 360].
    /// Non-finite input comes back unchanged.
    static float WrapAngle(float a);
    /// Rotation about the view axis, in degrees in [0, 360], that turns +x towards `forward`.
    static float LookAt2D(engine::Vec2 forward);
};
