#pragma once
// What a trigger object offers the level controller and the rope.
#include "src/common/Triggered.h"

class LevelController;

class ITrigger {
  public:
    virtual ~ITrigger() = default;
    /// The controller this trigger reports to (not owned; null before Init).
    virtual LevelController* GetLevelController() const = 0;
    virtual void SetLevelController(LevelController* controller) = 0;
    /// The result this trigger reports.
    virtual triggered Triggered() const = 0;
    /// Reports the result to the controller, at most once between two Init calls.
    virtual void SentResultTrigger() = 0;
};
