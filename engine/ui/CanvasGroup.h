#pragma once
// A transparency group over an element and everything under it: its alpha multiplies down
// the hierarchy; `interactable` off disables every control under it; `blocksRaycasts` off
// lets touches pass through its graphics to whatever lies below. `ignoreParentGroups` stops
// the chain at this group (groups above it no longer count).
//
// Scene JSON fields: alpha (0..1), interactable, blocksRaycasts, ignoreParentGroups.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
    ZORVIK_COMPONENT(CanvasGroup)
  public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Reflect(FieldVisitor& v) override;

    /// Whether every enabled group from `o` up (to the first one ignoring its parents)
    /// leaves controls interactable.
    static bool AllowsInteraction(const Object& o);
};

}  // namespace engine
