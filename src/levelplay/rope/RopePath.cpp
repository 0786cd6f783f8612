#include "src/levelplay/rope/RopePath.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

using engine::RaycastHit2D;
using engine::Vec2;

RopePath::RopePath(std::vector<Vec2>& points, std::vector<Vec2>& simplified)
    : points_(points), simplified_(simplified) {}

void RopePath::Configure(std::uint32_t mask, float pushOff) {
    mask_ = mask;
    pushOff_ = pushOff;
    connected_.valid = false;
}

RaycastHit2D RopePath::Ray(Vec2 from, Vec2 to) {
    return physics_ ? rays_.Nearest(*physics_, from, to, mask_) : RaycastHit2D{};
}

RaycastHit2D RopePath::LastLeg(Vec2 start, Vec2 end) {
    return Ray(points_.empty() ? start : points_.back(), end);
}

RaycastHit2D RopePath::NextWrap(Vec2 start, Vec2 end, float reach) {
    const Vec2 from = points_.empty() ? start : points_.back();
    if (Vec2::Distance(from, end) < reach) return {};
    return Ray(from, end);
}

bool RopePath::AddPoint(const RaycastHit2D& hit) {
    const engine::Collider2D* c = hit.collider;
    if (!c) return false;
    if (!c->destroyed() && c->gameObject().tag == "Obstacle") return false;
    Vec2 p = hit.point;
    engine::Rigidbody2D* body = c->attachedRigidbody();
    const Vec2 centre = body ? body->gameObject().position2D() : c->gameObject().position2D();
    p += (p - centre).Normalized() * pushOff_;  // away from the collider's centre
    if (physics_ && rays_.Inside(*physics_, p)) p += hit.normal * pushOff_;
    points_.push_back(p);
    return true;
}

void RopePath::DropCleared(Vec2 end) {
    // Once the last point's line is blocked, casting it again would change nothing.
    while (!points_.empty() && !Ray(points_.back(), end).collider) points_.pop_back();
}

void RopePath::Simplify(Vec2 start, Vec2 end) {
    if (points_.empty()) {
        // A straight rope has no simplified path: nothing stale may be checked for contacts.
        simplified_.clear();
        return;
    }
    // The path's rays run between the start and the points only; the hand is just its end.
    // They only ask whether a line is blocked, which no order of the physics tree changes: the
    // path holds while no shape around the start and the points changed.
    Vec2 lower = start, upper = start;
    for (Vec2 p : points_) {
        lower = {std::min(lower.x, p.x), std::min(lower.y, p.y)};
        upper = {std::max(upper.x, p.x), std::max(upper.y, p.y)};
    }
    Connected& c = connected_;
    if (c.valid && c.physics == physics_ && c.start == start && c.points == points_ &&
        (!physics_ || physics_->ShapesStill(c.reading, mask_, lower, upper))) {
        simplified_.assign(c.path.begin(), c.path.end());
    } else {
        c.reading = physics_ ? physics_->ShapesReading() : 0;
        Connect(start);
        c.path = simplified_;
        c.points = points_;
        c.start = start;
        c.physics = physics_;
        c.valid = true;
    }
    simplified_.push_back(end);
}

void RopePath::Connect(Vec2 start) {
    const std::size_t n = points_.size();
    simplified_.clear();
    simplified_.push_back(start);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 2 > n - 1) {
            if (std::find(simplified_.begin(), simplified_.end(), points_[n - 1]) ==
                simplified_.end())
                simplified_.push_back(points_[n - 1]);
            return;
        }
        if (simplified_.size() == 1) simplified_.push_back(points_[i]);
        if (Ray(simplified_.back(), points_[i + 2]).collider) simplified_.push_back(points_[i]);
    }
}

const std::vector<RaycastHit2D>& RopePath::HitsAlong(Vec2 a, Vec2 b) {
    static const std::vector<RaycastHit2D> none;
    return physics_ ? rays_.All(*physics_, a, b) : none;
}
