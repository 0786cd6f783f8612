#include "src/devtools/HudClearance.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/core/Faults.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "src/devtools/LevelViews.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/hazards/MovingObj.h"
#include "src/levelplay/triggers/TriggerBase.h"

using engine::Object;
using engine::Vec2;

namespace {

/// The play screen's canvas matches the width of its 1080 × 1920 reference: a canvas unit is
/// the screen's width / 1080 whatever the height.
constexpr float kCanvasWidth = 1080.f;

/// An element of the top strip in canvas units: its centre's x from the screen's left
/// (`anchorX` 0), centre (0.5) or right (1), its centre's depth below the screen's top, and its
/// size.
struct Element {
    const char* name;
    float anchorX, x, depth, width, height;
};

/// TopMenu spans 20..190 below the top (centre 105); its three elements sit on its centre line.
constexpr Element kStrip[] = {
    {"level-select button", 0.f, 96.f, 105.f, 132.f, 132.f},
    {"level caption", 0.5f, 0.f, 105.f, 400.f, 120.f},
    {"coin balance", 1.f, -186.f, 105.f, 300.f, 120.f},
};

/// A small overlap (an outline's antialiasing, a shadow's edge) hides nothing.
constexpr float kTouch = 0.1f;

/// Loot, sub-goals, switches and hazards (clocks and cameras too) are what the player must see:
/// a trigger on the piece or anywhere below it.
bool Plays(const Object& o) {
    if (o.GetComponent<TriggerBase>()) return true;
    for (const Object* c : o.children())
        if (Plays(*c)) return true;
    return false;
}

bool Below(const Object* o, const Object* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

/// The world bounds of every shown drawing below `piece`; false when nothing of it shows.
bool Extent(const engine::World& world, const Object* piece, Vec2& min, Vec2& max) {
    min = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    max = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    bool any = false;
    for (engine::SpriteRenderer* r : world.FindObjectsOfType<engine::SpriteRenderer>(true)) {
        const Object& o = r->gameObject();
        if (!Below(&o, piece) || !level_views::ShownInPlay(*r)) continue;
        const Vec2 h = r->sprite.size * 0.5f;
        const std::vector<Vec2> corners =
            r->sprite.shape == engine::SpriteShape::Polygon
                ? r->sprite.points
                : std::vector<Vec2>{{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
        for (Vec2 p : corners) {
            const Vec2 w = o.TransformPoint(p);
            min = {std::min(min.x, w.x), std::min(min.y, w.y)};
            max = {std::max(max.x, w.x), std::max(max.y, w.y)};
            any = true;
        }
    }
    return any;
}

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

/// Where `piece` stands at the start and, for a guard on patrol or a loot on a cart, at each
/// point of its route: offsets from its starting place.
std::vector<Vec2> Stops(const engine::World& world, const Object* piece) {
    std::vector<Vec2> out{{0.f, 0.f}};
    for (MovingObj* m : world.FindObjectsOfType<MovingObj>(true)) {
        const Object* moved = m->movingObj ? m->movingObj : &m->gameObject();
        if (moved != piece) continue;
        for (const Object* p : m->points)
            if (p) out.push_back(p->position2D() - piece->position2D());
    }
    return out;
}

}  // namespace

std::vector<HudClearance::Box> HudClearance::TopStrip(Vec2 centre, float aspect, float size) {
    const float width = 2.f * size * aspect;
    const float unit = width / kCanvasWidth;  // world units per canvas unit
    const float left = centre.x - size * aspect, top = centre.y + size;
    std::vector<Box> out;
    for (const Element& e : kStrip) {
        const Vec2 c{left + e.anchorX * width + e.x * unit, top - e.depth * unit};
        const Vec2 half{e.width * unit * 0.5f, e.height * unit * 0.5f};
        out.push_back({e.name, c - half, c + half});
    }
    return out;
}

void HudClearance::Check(const engine::World& world, engine::Faults& faults, float narrowSize) {
    const engine::Camera* cam = level_views::MainCamera(world);
    const LevelController* lc = world.FindObjectOfType<LevelController>(true);
    if (!cam || !lc || !lc->gamePlay) return;  // their own rules report these
    const std::vector<level_views::View> views = level_views::EndViews(*cam, narrowSize);
    const Vec2 centre = cam->gameObject().position2D();
    for (const Object* piece : lc->gamePlay->children()) {
        if (!Plays(*piece)) continue;
        Vec2 min, max;
        if (!Extent(world, piece, min, max)) continue;
        bool found = false;
        const std::vector<Vec2> stops = Stops(world, piece);
        for (std::size_t i = 0; i < stops.size() && !found; ++i) {
            const Vec2 lo = min + stops[i], hi = max + stops[i];
            for (const level_views::View& v : views) {
                for (const Box& b : TopStrip(centre, v.aspect, v.size)) {
                    if (lo.x >= b.max.x - kTouch || b.min.x >= hi.x - kTouch ||
                        lo.y >= b.max.y - kTouch || b.min.y >= hi.y - kTouch)
                        continue;
                    faults.Add(piece, "position",
                               std::string(i == 0 ? "lies" : "walks its route") +
                                   " under the HUD's " + b.name + " on the " + v.name +
                                   " screen (it covers x " + Num(b.min.x) + ".." + Num(b.max.x) +
                                   ", y " + Num(b.min.y) + ".." + Num(b.max.y) +
                                   "; the object reaches y " + Num(hi.y) +
                                   "): move it clear of the top strip");
                    found = true;
                    break;
                }
                if (found) break;
            }
        }
    }
}
