#include "src/levelplay/presentation/StolenLootPicture.h"

#include <algorithm>

#include "engine/core/World.h"
#include "src/levelplay/presentation/ArtCopy.h"
#include "src/levelplay/triggers/TriggerBase.h"

namespace {

/// The loot's art: its "Art" child by the loot prefabs' convention, else the loot itself.
const engine::Object& ArtOf(const TriggerBase& loot) {
    for (const engine::Object* c : loot.gameObject().children())
        if (c->name() == "Art") return *c;
    return loot.gameObject();
}

}  // namespace

void StolenLootPicture::Reflect(engine::FieldVisitor& v) {
    v.Ref("slot", slot);
    v.RefList("placeholder", placeholder);
    v.Field("size", size);
    v.Field("sortingOrder", sortingOrder);
}

void StolenLootPicture::Clear() {
    for (engine::Object* o : _copies)
        if (!o->IsDestroyed()) world().Destroy(*o);
    _copies.clear();
}

void StolenLootPicture::Show(const std::vector<TriggerBase*>& loot) {
    Clear();
    engine::Object& into = slot ? *slot : gameObject();
    std::vector<const TriggerBase*> alive;
    for (const TriggerBase* t : loot)
        if (t && !t->destroyed()) alive.push_back(t);
    const float cellWidth = size.x / static_cast<float>(std::max<std::size_t>(1, alive.size()));
    for (std::size_t i = 0; i < alive.size(); ++i) {
        engine::Vec2 min, max;
        engine::Object& copy =
            ArtCopy::Copy(world(), ArtOf(*alive[i]), into, sortingOrder, min, max);
        _copies.push_back(&copy);
        const engine::Vec2 extent = max - min;
        if (extent.x <= 0.f || extent.y <= 0.f) continue;
        const float scale = std::min(cellWidth / extent.x, size.y / extent.y);
        const engine::Vec2 cell{-0.5f * size.x + cellWidth * (static_cast<float>(i) + 0.5f), 0.f};
        const engine::Vec2 centre = (min + max) * 0.5f;
        copy.SetLocalScale({scale, scale});
        copy.SetLocalPosition(engine::Vec3{cell - centre * scale, 0.f});
    }
    for (engine::Object* o : placeholder)
        if (o) o->SetActive(alive.empty());
}
