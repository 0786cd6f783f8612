/*
 * Rebuilds the visible sprites and texts of an object tree under a new parent and measures them
 * for fitting. Copy first finds the lowest visible sorting order, then CopyInto recreates the tree
 * with shifted orders while collecting sprite bounds. CopyRow runs Copy for each source under a
 * temporary frame, then scales and places the results in equal cells.
 */
#include "src/levelplay/presentation/ArtCopy.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "src/levelplay/triggers/TriggerBase.h"

namespace {

using engine::Object;
using engine::Vec2;

// A vision sprite may belong to a trigger on its own object or on one further up, so the whole
// parent chain is searched.
bool Hidden(const engine::Drawable& d) {
    if (!d.enabled()) return true;
    // A vision sprite shows only with the hint.
    for (const Object* o = &d.gameObject(); o; o = o->parent())
        if (auto* t = o->GetComponent<TriggerBase>();
            t && t->isVisionCol && t->spriteRenderer_ == &d)
            return true;
    return false;
}

void LowestOrder(const Object& o, int& lowest) {
    if (!o.activeSelf()) return;
    for (auto& c : o.components())
        if (auto* d = dynamic_cast<const engine::Drawable*>(c.get()); d && !Hidden(*d))
            lowest = std::min(lowest, d->sortingOrder);
    for (const Object* ch : o.children()) LowestOrder(*ch, lowest);
}

// Starts inverted, with min above max, so the first point sets both corners. Add changes both axes
// together, which is why empty can test x alone.
struct Bounds {
    Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    void Add(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    bool empty() const { return min.x > max.x; }
};

// The transform of dst must be set before the call, because sprite corners are measured through it
// into the units of frame. Texts are copied but do not widen the bounds.
void CopyInto(engine::World& world, const Object& src, Object& dst, int shift, const Object& frame,
              Bounds& b) {
    for (auto& c : src.components()) {
        if (auto* s = dynamic_cast<const engine::SpriteRenderer*>(c.get()); s && !Hidden(*s)) {
            auto& r = dst.AddComponent<engine::SpriteRenderer>();
            r.sprite = s->sprite;
            r.color = s->color;
            r.flipX = s->flipX;
            r.flipY = s->flipY;
            r.material = s->material;
            r.sortingOrder = s->sortingOrder + shift;
            const Vec2 h = s->sprite.size * 0.5f;
            // A polygon is measured by its own points, any other shape by the four corners of its
            // size.
            if (s->sprite.shape == engine::SpriteShape::Polygon && !s->sprite.points.empty())
                for (Vec2 p : s->sprite.points)
                    b.Add(frame.InverseTransformPoint(dst.TransformPoint(p)));
            else
                for (Vec2 p : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
                    b.Add(frame.InverseTransformPoint(dst.TransformPoint(p)));
        } else if (auto* t = dynamic_cast<const engine::TextRenderer*>(c.get()); t && !Hidden(*t)) {
            auto& r = dst.AddComponent<engine::TextRenderer>();
            r.text = t->text;
            r.fontSize = t->fontSize;
            r.color = t->color;
            r.alignment = t->alignment;
            r.bold = t->bold;
            r.richText = t->richText;
            r.boxSize = t->boxSize;
            r.autoSize = t->autoSize;
            r.minSize = t->minSize;
            r.maxSize = t->maxSize;
            r.sortingOrder = t->sortingOrder + shift;
        }
    }
    for (const Object* ch : src.children()) {
        // Skipping an inactive child drops its whole branch, as LowestOrder does.
        if (!ch->activeSelf()) continue;
        Object& o = world.CreateObject(ch->name(), &dst);
        o.SetLocalPosition(ch->localPosition());
        o.SetLocalRotation(ch->localRotation());
        o.SetLocalScale(ch->localScale());
        CopyInto(world, *ch, o, shift, frame, b);
    }
}

}  // namespace

namespace ArtCopy {

engine::Object& Copy(engine::World& world, const engine::Object& source, engine::Object& parent,
                     int lowestOrder, engine::Vec2& min, engine::Vec2& max) {
    int lowest = INT_MAX;
    LowestOrder(source, lowest);
    // Orders 3, 5 and 9 with lowestOrder 100 give a shift of 97 and become 100, 102 and 106,
    // keeping their stacking. INT_MAX means no visible drawing was found.
    const int shift = lowest == INT_MAX ? 0 : lowestOrder - lowest;
    Object& root = world.CreateObject(source.name(), &parent);
    Bounds b;
    CopyInto(world, source, root, shift, parent, b);
    // Empty bounds become zero so that callers never see the inverted float limits.
    min = b.empty() ? Vec2{} : b.min;
    max = b.empty() ? Vec2{} : b.max;
    return root;
}

// Only direct children are searched, and the first match wins.
const engine::Object& LootArt(const engine::Object& loot) {
    for (const Object* c : loot.children())
        if (c->name() == "Art") return *c;
    return loot;
}

std::vector<Object*> CopyRow(engine::World& world, const std::vector<const Object*>& sources,
                             Object& parent, int lowestOrder, Vec2 size) {
    std::vector<Object*> out;
    // The minimum of 1 avoids a division by zero when there are no sources.
    const float cellWidth = size.x / static_cast<float>(std::max<std::size_t>(1, sources.size()));
    // Measured under a plain frame of its own, then moved under the parent as it is.
    Object& frame = world.CreateObject("ArtCopyFrame");
    for (std::size_t i = 0; i < sources.size(); ++i) {
        Vec2 min, max;
        Object& copy = Copy(world, *sources[i], frame, lowestOrder, min, max);
        // Keeps the local transform, so the parent's scale does not alter the measured picture.
        copy.SetParent(&parent, /*keepWorld=*/false);
        out.push_back(&copy);
        const Vec2 extent = max - min;
        // Nothing measurable to fit: the copy stays unscaled at the parent's origin but keeps its
        // place in the returned list.
        if (extent.x <= 0.f || extent.y <= 0.f) continue;
        // Three sources in a 6 by 2 box get cells 2 wide, centred at -2, 0 and 2. A first copy of
        // 4 by 1 takes scale 0.5; if its centre is at x 1, it is placed at -2.5, so the scaled
        // centre lands on -2.
        const float scale = std::min(cellWidth / extent.x, size.y / extent.y);
        const Vec2 cell{-0.5f * size.x + cellWidth * (static_cast<float>(i) + 0.5f), 0.f};
        const Vec2 centre = (min + max) * 0.5f;
        copy.SetLocalScale({scale, scale});
        copy.SetLocalPosition(engine::Vec3{cell - centre * scale, 0.f});
    }
    // Destroyed only now that every copy has moved out of it.
    world.Destroy(frame);
    return out;
}

}  // namespace ArtCopy
