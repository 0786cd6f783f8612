#pragma once
// Shows and hides an object on a timetable (a blinking laser): for each entry i in turn, wait
// timesOpen[i] seconds, show the object, wait timesHold[i] seconds, hide it; then again from
// the first entry. The object is left as it is until the first wait ends. Stopping shows it
// (a laser that caught the thief stays on). All in game time. Put it on an object above the
// one it blinks: hiding its own object would stop it.
#include <vector>

#include "src/levelplay/triggers/TriggerBehavior.h"

class RandomActive : public TriggerBehavior {
    ZORVIK_COMPONENT(RandomActive)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    /// An object to blink other than its own, and two timetables as long, of times of more
    /// than 0 s.
    void Validate(engine::Faults& faults) const override;

    /// Starts the timetable from its first entry. A timetable that cannot run (see Validate)
    /// is logged and the object stays shown.
    void Init() override;
    /// Stops the timetable and shows the object.
    void Disable() override;

    // Editor values (objects owned by the scene).
    engine::Object* myObj = nullptr;
    std::vector<float> timesOpen;  ///< seconds hidden before each show (> 0)
    std::vector<float> timesHold;  ///< seconds shown, same length (> 0)

  private:
    engine::Routine Routine();
    void Show(bool shown);

    engine::RoutineHandle myRoutine;
};
