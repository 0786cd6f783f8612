/*
 * Passes start and stop on to a list of behaviours around the base trigger's own arming and
 * reporting, skipping null and destroyed entries.
 */
#include "src/levelplay/triggers/ColliderTrigerObj.h"

#include "src/levelplay/triggers/TriggerBehavior.h"

void ColliderTrigerObj::Reflect(engine::FieldVisitor& v) {
    TriggerBase::Reflect(v);
    v.RefList("triggerBehaviors", triggerBehaviors);
}

void ColliderTrigerObj::Init(LevelController* controller) {
    TriggerBase::Init(controller);
    for (auto it = triggerBehaviors.rbegin(); it != triggerBehaviors.rend(); ++it)
        if (*it && !(*it)->destroyed()) (*it)->Init();
}

void ColliderTrigerObj::StopWorking() {
    for (auto it = triggerBehaviors.rbegin(); it != triggerBehaviors.rend(); ++it)
        if (*it && !(*it)->destroyed()) (*it)->Disable();
}

void ColliderTrigerObj::SentResultTrigger() {
    // This runs ahead of the base's once-only check, so a repeated report disables the behaviours
    // again even though nothing more is sent.
    StopWorking();
    TriggerBase::SentResultTrigger();
}
