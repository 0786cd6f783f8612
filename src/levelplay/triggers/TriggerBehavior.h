#pragma once
// A behaviour attached to a ColliderTrigerObj: something a level object does while the level
// is being played (a guard walking its route, a laser blinking, a fish jumping). The trigger
// starts it with the level and stops it when the level ends or the trigger reports.
#include "engine/core/Component.h"

class TriggerBehavior : public engine::Component {
  public:
    /// What trigger lists name in messages (the concrete types register their own names).
    static constexpr const char* kTypeName = "TriggerBehavior";

    /// Starts (or restarts from the beginning) the behaviour.
    virtual void Init() = 0;
    /// Stops it where it is.
    virtual void Disable() = 0;
};
