/*
 * Tracks a press and eases a control's tint and scale towards the look its state asks for. Pointer
 * events only set flags; LateUpdate derives the target from them and from IsInteractable, then
 * moves a share of the way there. Start, OnEnable and OnDisable skip the easing through SnapLook.
 * All looks pass through SetLook, which marks the object changed only on a real difference.
 */
#include "engine/ui/Selectable.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::ReflectSelectable(FieldVisitor& v) {
    v.Field("interactable", interactable);
    v.Field("normalColor", normalColor);
    v.Field("pressedColor", pressedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("pressedScale", pressedScale);
    v.Field("fadeDuration", fadeDuration);
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupsAllowInteraction();
}

bool Selectable::GroupsAllowInteraction() const {
    // A group's setters, enabling, adding or destroying one all count as a change of its
    // object; the sum up the parents only grows, and a new chain moves the hierarchy's version.
    std::uint64_t groups = 0;
    for (const Object* o = &gameObject(); o; o = o->parent()) groups += o->changeVersion();
    const std::uint64_t hierarchy = world().hierarchyVersion();
    // The asked flag forces the first lookup, when zeroed keys could match by chance.
    if (!groupsAsked_ || groups != groupsKey_ || hierarchy != hierarchyKey_) {
        groupsAllow_ = CanvasGroup::AllowsInteraction(gameObject());
        groupsKey_ = groups;
        hierarchyKey_ = hierarchy;
        groupsAsked_ = true;
    }
    return groupsAllow_;
}

void Selectable::SetLook(Color tint, float scale) {
    // A control at rest stops here each frame, so it does not keep marking its object changed.
    if (tint == tint_ && scale == scale_) return;
    tint_ = tint;
    scale_ = scale;
    // The canvas's layout reads the look.
    gameObject().MarkChanged();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    // OnPressHover later changes only over_, so sliding off and back restores the pressed look
    // until release.
    pressed_ = over_ = true;
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = over_ = false;
}

void Selectable::OnDisable() {
    pressed_ = over_ = false;
    SnapLook();
}

void Selectable::TargetLook(Color& tint, float& scale) const {
    const bool usable = IsInteractable();
    tint = !usable ? disabledColor : isPressed() ? pressedColor : normalColor;
    scale = usable && isPressed() ? pressedScale : 1.f;
}

void Selectable::SnapLook() {
    Color tint;
    float scale;
    TargetLook(tint, scale);
    SetLook(tint, scale);
}

float Selectable::EaseShare() const {
    if (fadeDuration <= 0.f) return 1.f;
    // Exponential decay multiplies across frames, so two short frames cover as much as one long
    // one: a third of fadeDuration covers 1 - exp(-1), about 63 %.
    return 1.f - std::exp(-3.f * world().time.unscaledDeltaTime() / fadeDuration);
}

void Selectable::LateUpdate() {
    Color tint;
    float scale;
    TargetLook(tint, scale);
    const float t = EaseShare();
    // The curve never quite arrives by itself; within 0.001 it lands on the target exactly, which
    // lets SetLook's equality test succeed.
    auto toward = [t](float a, float b) { return std::abs(b - a) < 1e-3f ? b : a + (b - a) * t; };
    SetLook({toward(tint_.r, tint.r), toward(tint_.g, tint.g), toward(tint_.b, tint.b),
             toward(tint_.a, tint.a)},
            toward(scale_, scale));
}

}  // namespace engine
