/*
 * Holds the settings of a UI group and marks its object changed when a setter alters one or a
 * visitor has run; AllowsInteraction instead walks up the parents each time it is called.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine {

void CanvasGroup::Changed() {
    // Fields can be set before the component belongs to an object; then there is nothing to mark.
    if (attached()) gameObject().MarkChanged();
}

void CanvasGroup::SetAlpha(float a) {
    if (a == alpha_) return;
    alpha_ = a;
    Changed();
}

void CanvasGroup::SetInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
    if (on == blocksRaycasts_) return;
    blocksRaycasts_ = on;
    Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (on == ignoreParentGroups_) return;
    ignoreParentGroups_ = on;
    Changed();
}

void CanvasGroup::Reflect(FieldVisitor& v) {
    v.Field("alpha", alpha_);
    v.Field("interactable", interactable_);
    v.Field("blocksRaycasts", blocksRaycasts_);
    v.Field("ignoreParentGroups", ignoreParentGroups_);
    // Fields written by a visitor bypass the setters.
    Changed();
}

bool CanvasGroup::AllowsInteraction(const Object& o) {
    for (const Object* p = &o; p; p = p->parent()) {
        const CanvasGroup* g = p->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        // Checked before ignoreParentGroups_, so a group that ignores its parents can still block
        // by itself.
        if (!g->interactable_) return false;
        if (g->ignoreParentGroups_) return true;
    }
    return true;
}

}  // namespace engine
