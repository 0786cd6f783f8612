#include "engine/ui/CanvasGroup.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> gInteractionVersion{0};
}

void CanvasGroup::Changed(bool interaction) {
    if (interaction) gInteractionVersion.fetch_add(1, std::memory_order_relaxed);
    if (attached()) gameObject().MarkChanged();
}

void CanvasGroup::SetAlpha(float a) {
    if (a == alpha_) return;
    alpha_ = a;
    Changed(false);
}

void CanvasGroup::SetInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    Changed(true);
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
    if (on == blocksRaycasts_) return;
    blocksRaycasts_ = on;
    Changed(false);
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (on == ignoreParentGroups_) return;
    ignoreParentGroups_ = on;
    Changed(true);
}

void CanvasGroup::Reflect(FieldVisitor& v) {
    v.Field("alpha", alpha_);
    v.Field("interactable", interactable_);
    v.Field("blocksRaycasts", blocksRaycasts_);
    v.Field("ignoreParentGroups", ignoreParentGroups_);
    // Fields written by a visitor bypass the setters.
    Changed(true);
}

void CanvasGroup::OnEnable() {
    Changed(true);
}

void CanvasGroup::OnDisable() {
    Changed(true);
}

void CanvasGroup::OnDestroy() {
    Changed(true);
}

std::uint64_t CanvasGroup::interactionVersion() {
    return gInteractionVersion.load(std::memory_order_relaxed);
}

bool CanvasGroup::AllowsInteraction(const Object& o) {
    for (const Object* p = &o; p; p = p->parent()) {
        const CanvasGroup* g = p->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->interactable_) return false;
        if (g->ignoreParentGroups_) return true;
    }
    return true;
}

}  // namespace engine
