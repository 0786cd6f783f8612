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
    // Written through setters: the canvas's layout and the controls under the group keep
    // what they read of it until it changes.
    float alpha() const { return alpha_; }
    bool interactable() const { return interactable_; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetAlpha(float a);
    void SetInteractable(bool on);
    void SetBlocksRaycasts(bool on);
    void SetIgnoreParentGroups(bool on);

    void Reflect(FieldVisitor& v) override;

    /// Whether every enabled group from `o` up (to the first one ignoring its parents)
    /// leaves controls interactable.
    static bool AllowsInteraction(const Object& o);

  private:
    // Counts a change of the object, which the layout and the controls under it watch.
    void Changed();

    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
