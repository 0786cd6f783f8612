#pragma once
// The ordinary goal or obstacle: it reports when the rope hands it over, and drives its list
// of behaviours (movers and hazards): it starts them with the level and stops them when the
// level ends or when it reports, so a moving obstacle freezes the moment it catches the thief.
#include <vector>

#include "src/levelplay/triggers/TriggerBase.h"

class TriggerBehavior;

class ColliderTrigerObj : public TriggerBase {
    ZORVIK_COMPONENT(ColliderTrigerObj)
  public:
    void Reflect(engine::FieldVisitor& v) override;

    /// Re-arms the trigger, then starts every behaviour (last to first).
    void Init(LevelController* controller) override;
    /// Stops every behaviour (last to first).
    void StopWorking() override;
    /// Stops the behaviours, then reports once.
    void SentResultTrigger() override;

    /// The behaviours this trigger drives (editor value; not owned, empty entries skipped).
    std::vector<TriggerBehavior*> triggerBehaviors;
};
