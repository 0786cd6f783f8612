/*
 * Switches a component on or off and passes its routine requests to the world, which makes the
 * lifecycle calls and runs the routines.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    // Stored before the early return, so a switch made while the object is inactive is remembered
    // without a callback here.
    enabled_ = e;
    object_->MarkChanged();
    if (!object_->activeInHierarchy() || destroyed_) return;
    if (e) {
        // Puts it back into the phase lists it left while disabled.
        world().Unpark(*this);
        world().CallAwakeEnable(*this);
    } else {
        world().CallDisable(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine r) {
    if (!object_->activeInHierarchy() || destroyed_) {
        Log::Write("routine not started: object '" + object_->name() + "' is inactive");
        return {};
    }
    return world().routines().Start(std::move(r), this);
}

void Component::StopRoutine(RoutineHandle& h) {
    world().routines().Stop(h);
    h = {};
}

void Component::StopAllRoutines() {
    world().routines().StopAllOf(this);
}

bool Component::IsRunning(RoutineHandle h) const {
    return world().routines().IsRunning(h);
}

}  // namespace engine
