#pragma once
// A countdown drawn in the level (minutes:seconds); when it runs out it reports its result
// (usually Lose). It counts in whole seconds of game time from each Init. While a pull-back is
// decided or running it stands still (checked every frame), so a level finished in time
// cannot also run out on the way home; a way home that ends without a result lets it run on.
// It stops when the level ends.
#include "src/levelplay/triggers/TriggerBase.h"

class TimeDisplayBase;

class TimeTrigger : public TriggerBase {
    ZORVIK_COMPONENT(TimeTrigger)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    /// The trigger's faults and a length of more than 0 s.
    void Validate(engine::Faults& faults) const override;

    /// Re-arms the trigger and counts down again from `secondOnPlay`. A length of 0 or less
    /// is a level-data fault: logged, and the countdown stays still.
    void Init(LevelController* controller) override;
    /// Stops the countdown where it is.
    void StopWorking() override;
    /// Running, and not standing still for a pull-back.
    bool IsCounting() const;

    // Editor values.
    int secondOnPlay = 60;                       ///< countdown length, seconds
    TimeDisplayBase* timeDisplayBase = nullptr;  ///< the display (not owned), or none

    int tmpTime = 0;  ///< seconds left

  protected:
    /// It reports when the time runs out: no collider needed.
    bool ReportsOnTouch() const override { return false; }

  private:
    /// The length alone: what keeps the countdown from running.
    void ValidateLength(engine::Faults& faults) const;
    engine::Routine TimeCount();
    void Show(int seconds);

    engine::RoutineHandle myRoutine;
};
