/*
 * Rebuilds the row of loot copies on each Show: the old copies are destroyed, the art of the live
 * triggers is gathered, and ArtCopy lays out new copies. They are remembered here so that the next
 * Show can remove them.
 */
#include "src/levelplay/presentation/StolenLootPicture.h"

#include "engine/core/World.h"
#include "src/levelplay/presentation/ArtCopy.h"
#include "src/levelplay/triggers/TriggerBase.h"

void StolenLootPicture::Reflect(engine::FieldVisitor& v) {
    v.Ref("slot", slot);
    v.RefList("placeholder", placeholder);
    v.Field("size", size);
    v.Field("sortingOrder", sortingOrder);
}

void StolenLootPicture::Clear() {
    for (engine::Object* o : copies_)
        if (!o->IsDestroyed()) world().Destroy(*o);
    copies_.clear();
}

void StolenLootPicture::Show(const std::vector<TriggerBase*>& loot) {
    Clear();
    engine::Object& into = slot ? *slot : gameObject();
    std::vector<const engine::Object*> art;
    for (const TriggerBase* t : loot)
        if (t && !t->destroyed()) art.push_back(&ArtCopy::LootArt(t->gameObject()));
    copies_ = ArtCopy::CopyRow(world(), art, into, sortingOrder, size);
    for (engine::Object* o : placeholder)
        if (o) o->SetActive(art.empty());
}
