/*
 * Measures the whole path once, then moves the object by distance travelled instead of by curve
 * parameter, which keeps the speed even. Startup fills samples_ and lengths_ as parallel arrays
 * through PointAt, and Render looks positions up in them, so Startup must have run first.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

namespace {
// Pieces per curved segment when measuring its length: enough for an even speed by eye.
constexpr int kCurveSamples = 16;

// Passes through p1 at u = 0 and p2 at u = 1; p0 and p3 only bend the curve between them.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
    const float u2 = u * u, u3 = u2 * u;
    auto axis = [&](float a, float b, float c, float d) {
        return 0.5f * (2.f * b + (-a + c) * u + (2.f * a - 5.f * b + 4.f * c - d) * u2 +
                       (-a + 3.f * b - 3.f * c + d) * u3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y),
            axis(p0.z, p1.z, p2.z, p3.z)};
}
}  // namespace

PathTween::PathTween(Object& object, std::vector<Vec3> waypoints, float seconds, PathType type)
    : object_(object), waypoints_(std::move(waypoints)), type_(type) {
    duration = seconds;
    target = &object;
}

// Needs segment + 1 to be a valid index into points_.
Vec3 PathTween::PointAt(std::size_t segment, float u) const {
    const std::size_t last = points_.size() - 1;
    const Vec3 p1 = points_[segment], p2 = points_[segment + 1];
    if (type_ == PathType::Linear) return Vec3::Lerp(p1, p2, u);
    // The ends repeat themselves as the outer control points.
    const Vec3 p0 = points_[segment == 0 ? 0 : segment - 1];
    const Vec3 p3 = points_[std::min(segment + 2, last)];
    return CatmullRom(p0, p1, p2, p3, u);
}

void PathTween::Startup() {
    const Vec3 start = object_.position();
    points_.assign(1, start);
    // Relative waypoints are offsets from the start, not from each other: start x 10 with offsets
    // 5 and 8 gives 15 and 18.
    for (Vec3 w : waypoints_) points_.push_back(relative ? start + w : w);
    const int pieces = type_ == PathType::Linear ? 1 : kCurveSamples;
    samples_.assign(1, start);
    lengths_.assign(1, 0.f);
    for (std::size_t s = 0; s + 1 < points_.size(); ++s)
        for (int i = 1; i <= pieces; ++i) {
            const Vec3 p = PointAt(s, static_cast<float>(i) / pieces);
            lengths_.push_back(lengths_.back() + (p - samples_.back()).Length());
            samples_.push_back(p);
        }
}

void PathTween::Render(float eased, std::int64_t, bool) {
    const float total = lengths_.back();
    // No waypoints, or all of them on the start: there is no distance to divide up.
    if (total <= 0.f) {
        object_.SetPosition(samples_.back());
        return;
    }
    // Clamped, so eases that overshoot stop at the ends of the path.
    const float d = Clamp01(eased) * total;
    // First sample beyond d; index 0 is never chosen because its length is 0. With lengths 0, 3, 4
    // and eased 0.5, d is 2, i is 1 and f is 2/3.
    const std::size_t i = static_cast<std::size_t>(
        std::upper_bound(lengths_.begin(), lengths_.end(), d) - lengths_.begin());
    if (i >= lengths_.size()) {
        object_.SetPosition(samples_.back());
        return;
    }
    const float piece = lengths_[i] - lengths_[i - 1];
    const float f = piece > 0.f ? (d - lengths_[i - 1]) / piece : 1.f;
    object_.SetPosition(Vec3::Lerp(samples_[i - 1], samples_[i], f));
}

}  // namespace engine
