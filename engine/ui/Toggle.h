#pragma once
// An on/off control: a click flips `isOn`; the checkmark graphic fades in when on and out when
// off (over `fadeDuration`).
//
// Scene JSON fields: those of every control (see Selectable.h), isOn, graphic (reference to
// the checkmark's object, which carries an Image or a Text).
#include "engine/core/Signal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
    ZORVIK_COMPONENT(Toggle)
  public:
    bool isOn = true;
    Graphic* graphic = nullptr;
    /// Emitted with the new value each time it changes through a click or SetIsOn.
    Signal<bool> onValueChanged;

    void Reflect(FieldVisitor& v) override;
    /// Sets the value; `notify` false changes it without emitting onValueChanged.
    void SetIsOn(bool on, bool notify = true);
    void OnPointerClick(const PointerEventData&) override;
    void Start() override;
    void LateUpdate() override;
};

}  // namespace engine
