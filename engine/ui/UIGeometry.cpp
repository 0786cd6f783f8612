/*
 * Rectangle, affine map and smoothing arithmetic without state of its own; SmoothDamp's velocity
 * lives with the caller. A map takes (x, y) to (a*x + b*y + tx, c*x + d*y + ty), and the functions
 * below fill it in the order a, b, c, d, tx, ty.
 */
#include "engine/ui/UIGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

UIRect UIRect::Intersect(const UIRect& o) const {
    Vec2 lo{std::max(min.x, o.min.x), std::max(min.y, o.min.y)};
    Vec2 hi{std::min(max.x, o.max.x), std::min(max.y, o.max.y)};
    // Missing on one axis empties both: x spans 0..10 and 20..30 give lo.x 20 and hi.x 10, so the
    // result shrinks to the point lo.
    if (hi.x < lo.x || hi.y < lo.y) return {lo, lo};
    return {lo, hi};
}

Affine2 Compose(const Affine2& o, const Affine2& i) {
    return {o.a * i.a + o.b * i.c, o.a * i.b + o.b * i.d,          o.c * i.a + o.d * i.c,
            o.c * i.b + o.d * i.d, o.a * i.tx + o.b * i.ty + o.tx, o.c * i.tx + o.d * i.ty + o.ty};
}

bool Invertible(const Affine2& m) {
    return std::abs(m.a * m.d - m.b * m.c) > 1e-12f;
}

Affine2 Inverse(const Affine2& m) {
    const float det = m.a * m.d - m.b * m.c;
    if (std::abs(det) <= 1e-12f) return {};
    const float k = 1.f / det;
    Affine2 r{m.d * k, -m.b * k, -m.c * k, m.a * k, 0.f, 0.f};
    // The translation is chosen so that the inverse takes m's own translation back to the origin.
    r.tx = -(r.a * m.tx + r.b * m.ty);
    r.ty = -(r.c * m.tx + r.d * m.ty);
    return r;
}

Affine2 AboutPivot(Vec2 p, float degrees, Vec2 s) {
    const float c = std::cos(degrees * kDeg2Rad), sn = std::sin(degrees * kDeg2Rad);
    // Scales first, then rotates; the translation below keeps p where it is. With p (10, 0), 90
    // degrees and scale 2, tx is 10 and ty is -20, and p maps to (10, 0).
    Affine2 m{c * s.x, -sn * s.y, sn * s.x, c * s.y, 0.f, 0.f};
    m.tx = p.x - (m.a * p.x + m.b * p.y);
    m.ty = p.y - (m.c * p.x + m.d * p.y);
    return m;
}

UIRect Bounds(const Affine2& m, const UIRect& r) {
    // All four corners are mapped, since after a rotation or a flip any of them can be the extreme
    // one.
    const Vec2 corners[4] = {m.Apply(r.min), m.Apply({r.max.x, r.min.y}), m.Apply(r.max),
                             m.Apply({r.min.x, r.max.y})};
    UIRect b{corners[0], corners[0]};
    for (Vec2 c : corners) {
        b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
        b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
    }
    return b;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(1e-4f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) without calling it. From 0 to 10 at rest, with smoothTime 0.5 and dt
    // 0.1, x is 0.4, decay about 0.67 and the result about 0.62.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        velocity = 0.f;
    }
    return out;
}

}  // namespace engine
