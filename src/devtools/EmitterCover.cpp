#include "src/devtools/EmitterCover.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Faults.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "src/devtools/LevelViews.h"
#include "src/levelplay/triggers/TriggerBase.h"

namespace {

using engine::Object;
using engine::Vec2;

bool LosesOn(const Object& o) {
    const TriggerBase* t = o.GetComponent<TriggerBase>();
    return t && t->myTrigger == triggered::Lose;
}

// The hazard `o` belongs to: the nearest object at or above it with an obstacle's trigger on
// it, or with one on a child and no other kind of trigger on its children (a laser whose beam
// is a child; not the play area that holds loot and obstacles side by side); null for scenery
// and loot.
const Object* HazardOf(const Object* o) {
    for (; o; o = o->parent()) {
        if (LosesOn(*o)) return o;
        bool loses = false, other = false;
        for (const Object* c : o->children()) {
            loses = loses || LosesOn(*c);
            other = other || (c->GetComponent<TriggerBase>() && !LosesOn(*c));
        }
        if (loses && !other) return o;
    }
    return nullptr;
}

struct Drawn {
    const engine::SpriteRenderer* renderer;
    const Object* hazard;
    Vec2 min, max;
};

Drawn Bounds(const engine::SpriteRenderer& r, const Object* hazard) {
    Drawn d{&r,
            hazard,
            {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
            {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    const Object& o = r.gameObject();
    const Vec2 h = r.sprite.size * 0.5f;
    std::vector<Vec2> corners =
        r.sprite.shape == engine::SpriteShape::Polygon
            ? r.sprite.points
            : std::vector<Vec2>{{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (Vec2 p : corners) {
        const Vec2 w = o.TransformPoint(p);
        d.min = {std::min(d.min.x, w.x), std::min(d.min.y, w.y)};
        d.max = {std::max(d.max.x, w.x), std::max(d.max.y, w.y)};
    }
    return d;
}

bool Overlap(const Drawn& a, const Drawn& b) {
    constexpr float kTouch = 0.02f;  // edges that only meet do not hide anything
    return a.min.x < b.max.x - kTouch && b.min.x < a.max.x - kTouch && a.min.y < b.max.y - kTouch &&
           b.min.y < a.max.y - kTouch;
}

}  // namespace

void EmitterCover::Check(const engine::World& world, engine::Faults& faults) {
    std::vector<Drawn> emitters, others;
    for (auto& obj : world.objects()) {
        const engine::SpriteRenderer* r = obj->GetComponent<engine::SpriteRenderer>();
        if (!r || !level_views::ShownInPlay(*r)) continue;
        const Object* hazard = HazardOf(obj.get());
        if (!hazard) continue;
        (obj->name().rfind("Emitter", 0) == 0 ? emitters : others).push_back(Bounds(*r, hazard));
    }
    for (const Drawn& e : emitters)
        for (const Drawn& o : others) {
            if (o.hazard == e.hazard || o.renderer->sortingOrder < e.renderer->sortingOrder ||
                !Overlap(e, o))
                continue;
            faults.Add(&o.renderer->gameObject(), "sortingOrder",
                       std::to_string(o.renderer->sortingOrder) +
                           " draws over the laser emitter '" + e.renderer->gameObject().Path() +
                           "' (" + std::to_string(e.renderer->sortingOrder) +
                           "): a laser's emitters must show");
        }
}
