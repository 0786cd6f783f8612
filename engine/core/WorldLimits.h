#pragma once
// The sane ranges of authored numbers, in one place. Loaders refuse values outside them with the
// field named, and the physics layer keeps run-time values inside them, so nothing non-finite or
// huge reaches Box2D (whose asserts stay on in the system library) and floats keep their
// precision (at 10,000 units a float still resolves about a millimetre).
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct WorldLimits {
    /// Positions, offsets and anchors: within ±10,000 world units of the origin.
    static constexpr float kExtent = 10000.f;
    /// Sizes (box sides, radii, polygon points from their centre, joint distances): within
    /// (0, 1,000] world units.
    static constexpr float kMaxSize = 1000.f;
    /// Scales: not zero, and at most 1,000 either way.
    static constexpr float kMaxScale = 1000.f;
    /// Rotations: within ±36,000 degrees (a hundred turns).
    static constexpr float kMaxRotation = 36000.f;
    /// Other physics amounts (mass, drag, gravity scale, spring frequency and damping): within
    /// ±1,000,000, and never negative where that means nothing.
    static constexpr float kMaxAmount = 1e6f;

    /// What the physics takes at run time, where nesting adds positions and scales up and eases
    /// overshoot: bodies, shape points, radii and joint anchors within ±100,000 units. A body
    /// sent beyond stays where it was; a shape or joint beyond is not built (both logged).
    static constexpr float kReach = 100000.f;
    /// False for NaN and the infinities too.
    static bool InReach(float v) { return std::fabs(v) <= kReach; }
    static bool InReach(Vec2 p) { return InReach(p.x) && InReach(p.y); }
    /// A rotation the physics can take (degrees): any finite one.
    static bool Turnable(float degrees) { return std::isfinite(degrees); }
};

}  // namespace engine
