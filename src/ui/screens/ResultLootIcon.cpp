/*
 * Replaces the previous loot copies with a fresh row made from the given objects, then shows the
 * placeholder only if no copy came out. The copies are owned here through copies_ and destroyed by
 * the next Show.
 */
#include "src/ui/screens/ResultLootIcon.h"

#include "engine/core/World.h"
#include "engine/render/Drawable.h"
#include "src/levelplay/presentation/ArtCopy.h"

void ResultLootIcon::Reflect(engine::FieldVisitor& v) {
    v.RefList("placeholder", placeholder);
    v.Field("size", size);
    v.Field("maxShown", maxShown);
}

void ResultLootIcon::Clear() {
    for (engine::Object* o : copies_)
        if (!o->IsDestroyed()) world().Destroy(*o);
    copies_.clear();
}

void ResultLootIcon::Show(const std::vector<const engine::Object*>& art) {
    Clear();
    std::vector<const engine::Object*> first;
    // Skipped entries do not use up a place: with maxShown 3, null, A, B, C, D gives A, B, C.
    for (const engine::Object* o : art)
        if (o && !o->IsDestroyed() && static_cast<int>(first.size()) < maxShown) first.push_back(o);
    copies_ = ArtCopy::CopyRow(world(), first, gameObject(), 0, size);
    for (engine::Object* copy : copies_) {
        // The canvas draws these (shapes only), never the level's camera, from the frame
        // they are made.
        std::vector<engine::Drawable*> drawn;
        copy->GetComponentsInChildren(drawn, true);
        for (engine::Drawable* d : drawn) d->hostedByOverlay = true;
    }
    for (engine::Object* o : placeholder)
        if (o) o->SetActive(copies_.empty());
}
