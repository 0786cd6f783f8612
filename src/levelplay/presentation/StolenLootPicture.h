#pragma once
// The win picture shows the loot actually stolen: when the picture opens, the art of the level's
// loot for that ending (each goal's "Art" child, or the goal's own drawings without one) is
// copied into `slot`, fitted side by side into `size`, and the picture's own stand-in loot
// (`placeholder`) is hidden. With no loot to show the stand-in stays.
//
// Scene JSON fields: slot (an object of the picture), placeholder (objects hidden while loot
// shows), size (world units of the box the loot is fitted in), sortingOrder (of the copies'
// lowest drawing).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class TriggerBase;

class StolenLootPicture : public engine::Component {
    ZORVIK_COMPONENT(StolenLootPicture)
  public:
    void Reflect(engine::FieldVisitor& v) override;

    /// Shows copies of `loot`'s art (not owned; dead entries skipped) instead of the stand-in.
    void Show(const std::vector<TriggerBase*>& loot);
    /// How many loot copies show now.
    int Shown() const { return static_cast<int>(copies_.size()); }

    // Editor values (objects owned by the scene).
    engine::Object* slot = nullptr;
    std::vector<engine::Object*> placeholder;
    engine::Vec2 size{2.4f, 2.2f};
    int sortingOrder = 52;

  private:
    void Clear();

    std::vector<engine::Object*> copies_;
};
