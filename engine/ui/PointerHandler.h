#pragma once
// What the UI's touch routing tells a control. A touch goes to the top-most touch target
// under it; the nearest component above that graphic (itself included) that handles presses
// gets the press, the nearest that handles drags gets the drag:
//   down        OnInitializePotentialDrag (drag handler), OnPointerDown (press handler)
//   moves       OnPressHover(over) when the finger leaves or comes back over the press handler;
//               past the drag threshold OnBeginDrag, then OnDrag each move (a press handler
//               other than the drag handler gets OnPointerUp then and no click)
//   up          OnPointerUp, OnPointerClick when released over the same press handler and no
//               drag began; OnEndDrag when dragging
#include "engine/core/Math.h"

namespace engine {

struct PointerEventData {
    /// Window pixels now.
    Vec2 position;
    /// Window pixels where the touch went down.
    Vec2 pressPosition;
    /// Window pixels moved since the last event of this touch.
    Vec2 delta;
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    /// Takes presses and clicks (a disabled control still takes them, and ignores them).
    virtual bool HandlesPress() const { return false; }
    /// Takes drags.
    virtual bool HandlesDrag() const { return false; }

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPressHover(bool over) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnInitializePotentialDrag(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
