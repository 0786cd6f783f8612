/*
 * Tests whether the opaque room art fills the camera's view on the end screens of the supported
 * range. The art is gathered once as pieces with world bounds, then each view is sampled on a grid
 * and each point needs at least one piece over it. Uncovered points are merged into one box per
 * view for the fault text. The same views also yield the area common to all of them, which other
 * checks use.
 */
#include "src/devtools/RoomCoverage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/core/Faults.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "src/devtools/LevelViews.h"
#include "src/levelplay/LevelController.h"
#include "src/levels/SetCameraMatchScreen.h"

using engine::Vec2;

namespace {

/// World units between the points tested in a view (a gap narrower than this may slip by).
constexpr float kSampleStep = 0.25f;
// Slightly below 1, so a rounded alpha still counts as solid.
constexpr float kOpaque = 0.99f;

// Points into the live scene, so a piece is valid only while its object and sprite exist. `half`
// is in the object's own space, before its scale and rotation.
struct Piece {
    const engine::Object* object;
    const engine::Sprite* sprite;
    Vec2 half;
    Vec2 min, max;  // world bounds
};

bool Opaque(const engine::SpriteRenderer& r) {
    const engine::Sprite& s = r.sprite;
    // For a textured sprite the tint's alpha alone decides; the picture's own pixels are not
    // looked at.
    if (!s.texture.empty()) return r.color.a >= kOpaque;
    // A gradient is as solid as its more transparent end: alphas 1 and 0.5 count as 0.5.
    const float a = r.color.a * (s.gradient ? std::min(s.fill.a, s.fillBottom.a) : s.fill.a);
    return a >= kOpaque;
}

bool InPolygon(const std::vector<Vec2>& pts, Vec2 p) {
    bool in = false;
    // Counts the edges crossed to the right of the point; an odd number means inside. `j` starts
    // at the last point to close the outline. An edge with both ends at the same height fails the
    // first test, so the division is never by zero.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vec2 a = pts[i], b = pts[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

bool InRounded(Vec2 q, Vec2 half, float r) {
    // Radius 0 gives a plain rectangle, half the shorter side a capsule. With half (2, 1) and r 1,
    // the point (1.9, 0.9) is in the box, but dx and dy are both 0.9 and 1.62 > 1, so it lies
    // outside the rounded corner.
    r = std::clamp(r, 0.f, std::min(half.x, half.y));
    const float dx = std::max(std::abs(q.x) - (half.x - r), 0.f);
    const float dy = std::max(std::abs(q.y) - (half.y - r), 0.f);
    // Needed beside the distance test: with r 0, the slack of 1e-4 on a squared distance would
    // alone admit points 0.01 outside.
    if (std::abs(q.x) > half.x + 1e-4f || std::abs(q.y) > half.y + 1e-4f) return false;
    return dx * dx + dy * dy <= r * r + 1e-4f;
}

bool Inside(const Piece& k, Vec2 world) {
    // A cheap rejection first, as this runs for many points and pieces; the exact shape is then
    // tested in the object's own space, which takes care of rotation and scale.
    if (world.x < k.min.x || world.x > k.max.x || world.y < k.min.y || world.y > k.max.y)
        return false;
    const Vec2 q = k.object->InverseTransformPoint(world);
    const engine::Sprite& s = *k.sprite;
    switch (s.shape) {
        case engine::SpriteShape::Rect:
            return InRounded(q, k.half, 0.f);
        case engine::SpriteShape::RoundRect:
            return InRounded(q, k.half, s.cornerRadius);
        case engine::SpriteShape::Capsule:
            return InRounded(q, k.half, std::min(k.half.x, k.half.y));
        case engine::SpriteShape::Circle: {
            const float r = std::min(k.half.x, k.half.y);
            return q.x * q.x + q.y * q.y <= r * r + 1e-4f;
        }
        case engine::SpriteShape::Ellipse:
            // Sizes of zero are ruled out before the divisions.
            return k.half.x > 0.f && k.half.y > 0.f &&
                   (q.x * q.x) / (k.half.x * k.half.x) + (q.y * q.y) / (k.half.y * k.half.y) <=
                       1.f + 1e-4f;
        case engine::SpriteShape::Polygon:
            return s.points.size() >= 3 && InPolygon(s.points, q);
    }
    return false;
}

bool Below(const engine::Object* o, const std::vector<const engine::Object*>& roots) {
    // Starts with the object itself, so a root counts as below itself. A null entry in `roots`
    // never matches, because the walk stops before comparing null.
    for (; o; o = o->parent())
        if (std::find(roots.begin(), roots.end(), o) != roots.end()) return true;
    return false;
}

std::vector<Piece> RoomArt(const engine::World& world) {
    std::vector<const engine::Object*> notRoom;
    if (const LevelController* lc = world.FindObjectOfType<LevelController>(true)) {
        // Gameplay objects, result screens and the hint line are no part of the room, so a gap
        // behind them is still reported.
        notRoom.push_back(lc->gamePlay);
        notRoom.push_back(lc->win);
        for (auto* w : lc->wins) notRoom.push_back(w);
        for (auto* l : lc->lose) notRoom.push_back(l);
    }
    for (auto& o : world.objects())
        if (o->name() == "HintLine") notRoom.push_back(o.get());
    std::vector<Piece> out;
    for (engine::SpriteRenderer* r : world.FindObjectsOfType<engine::SpriteRenderer>(true)) {
        const engine::Object* o = &r->gameObject();
        if (!r->enabled() || !o->activeInHierarchy() || !Opaque(*r) || Below(o, notRoom)) continue;
        Piece k{o,
                &r->sprite,
                {std::abs(r->sprite.size.x) * 0.5f, std::abs(r->sprite.size.y) * 0.5f},
                {},
                {}};
        std::vector<Vec2> corners = {{-k.half.x, -k.half.y},
                                     {k.half.x, -k.half.y},
                                     {k.half.x, k.half.y},
                                     {-k.half.x, k.half.y}};
        // A polygon is drawn from its points, so its bounds must come from them and not from
        // `size`.
        if (r->sprite.shape == engine::SpriteShape::Polygon) corners = r->sprite.points;
        if (corners.empty()) continue;
        // Bounds start at a real corner and grow; a 4 by 2 sprite turned by 90 degrees ends up 2
        // wide and 4 high.
        k.min = k.max = o->TransformPoint(corners.front());
        for (Vec2 c : corners) {
            const Vec2 w = o->TransformPoint(c);
            k.min = {std::min(k.min.x, w.x), std::min(k.min.y, w.y)};
            k.max = {std::max(k.max.x, w.x), std::max(k.max.y, w.y)};
        }
        out.push_back(k);
    }
    return out;
}

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

}  // namespace

bool RoomCoverage::SharedView(const engine::World& world, float narrowSize, Vec2& min, Vec2& max) {
    const engine::Camera* cam = level_views::MainCamera(world);
    if (!cam) return false;
    // Starts huge so the first view sets it, then keeps the smallest half width and height. With
    // camera size 10 and narrow size 12, 9:21 gives the width (about 5.14) and 3:4 the height
    // (10). `min` and `max` stay untouched when there is no camera.
    Vec2 half{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    for (const level_views::View& v : level_views::EndViews(*cam, narrowSize))
        half = {std::min(half.x, v.size * v.aspect), std::min(half.y, v.size)};
    const Vec2 centre = cam->gameObject().position2D();
    min = centre - half;
    max = centre + half;
    return true;
}

float RoomCoverage::NarrowSizeFor(const std::string& file) {
    // The match needs lower case and a slash on both sides of the folder name; other paths get the
    // normal size.
    return file.find("/largemap/") != std::string::npos ? SetCameraMatchScreen::kLargeMax
                                                        : SetCameraMatchScreen::kNormalMax;
}

void RoomCoverage::Check(const engine::World& world, engine::Faults& faults, float narrowSize) {
    const engine::Camera* cam = level_views::MainCamera(world);
    if (!cam) {
        faults.Add(nullptr, "Main Camera", "no camera to check the room against");
        return;
    }
    const Vec2 centre = cam->gameObject().position2D();
    const std::vector<Piece> art = RoomArt(world);
    for (const level_views::View& v : level_views::EndViews(*cam, narrowSize)) {
        const Vec2 half{v.size * v.aspect, v.size};
        // Rounded up so the grid reaches the far edge: a width of 10.3 takes 42 steps, and the
        // last, at 10.5, is pulled back to 10.3 below.
        const int nx = static_cast<int>(std::ceil(2.f * half.x / kSampleStep));
        const int ny = static_cast<int>(std::ceil(2.f * half.y / kSampleStep));
        bool any = false;
        Vec2 lo, hi;
        for (int i = 0; i <= nx; ++i)
            for (int j = 0; j <= ny; ++j) {
                const Vec2 p{centre.x - half.x + std::min(i * kSampleStep, 2.f * half.x),
                             centre.y - half.y + std::min(j * kSampleStep, 2.f * half.y)};
                if (std::any_of(art.begin(), art.end(),
                                [p](const Piece& k) { return Inside(k, p); }))
                    continue;
                // `lo` and `hi` mean something only once `any` is set. Separate gaps share one
                // box, so the reported area can include covered parts.
                lo = any ? Vec2{std::min(lo.x, p.x), std::min(lo.y, p.y)} : p;
                hi = any ? Vec2{std::max(hi.x, p.x), std::max(hi.y, p.y)} : p;
                any = true;
            }
        if (any)
            faults.Add(&cam->gameObject(), "room",
                       std::string("the room's art leaves the ") + v.name + " view (camera size " +
                           Num(v.size) + ", x " + Num(centre.x - half.x) + ".." +
                           Num(centre.x + half.x) + ", y " + Num(centre.y - half.y) + ".." +
                           Num(centre.y + half.y) + ") uncovered from (" + Num(lo.x) + ", " +
                           Num(lo.y) + ") to (" + Num(hi.x) + ", " + Num(hi.y) +
                           "): extend the floor, walls or outside dressing past it");
    }
}
