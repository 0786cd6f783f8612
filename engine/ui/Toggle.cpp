/*
 * Keeps the checkmark's fade following isOn: clicks and SetIsOn change the value, Start snaps the
 * fade to it and LateUpdate eases it there, so writing isOn directly moves the checkmark too but
 * emits nothing.
 */
#include "engine/ui/Toggle.h"

#include <cmath>

namespace engine {

void Toggle::Reflect(FieldVisitor& v) {
    ReflectSelectable(v);
    v.Field("isOn", isOn);
    v.Ref("graphic", graphic);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn) return;
    // Stored before the signal goes out, so listeners that read isOn see the new value.
    isOn = on;
    if (notify) onValueChanged.Emit(isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::Start() {
    Selectable::Start();
    if (graphic) graphic->fade = isOn ? 1.f : 0.f;
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    if (!graphic) return;
    const float target = isOn ? 1.f : 0.f;
    graphic->fade += (target - graphic->fade) * EaseShare();
    // Covering a share of the rest each frame can leave a tiny gap, so a fade within 0.001 of the
    // target (0.9995 for 1) lands on it.
    if (std::abs(target - graphic->fade) < 1e-3f) graphic->fade = target;
}

}  // namespace engine
