#pragma once
// A control that clicks: pressed on down over it, clicked on up over the same button (moving
// off and back on before the up still clicks; a drag that became a scroll does not). A
// button that is not interactable shows its disabled look and takes no click.
//
// Scene JSON fields: those of every control (see Selectable.h).
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
    ZORVIK_COMPONENT(Button)
  public:
    /// Emitted on each click.
    Signal<> onClick;

    void Reflect(FieldVisitor& v) override { ReflectSelectable(v); }
    void OnPointerClick(const PointerEventData&) override;
};

}  // namespace engine
