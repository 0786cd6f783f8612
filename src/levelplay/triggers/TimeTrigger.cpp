#include "src/levelplay/triggers/TimeTrigger.h"

#include <string>

#include "engine/core/Faults.h"
#include "engine/core/World.h"
#include "src/levelplay/OwnFaults.h"
#include "src/levelplay/presentation/TimeDisplayBase.h"
#include "src/levelplay/rope/RopeManager.h"

namespace {

bool PullBackDecided() {
    const RopeManager* rope = RopeManager::Instance;
    return rope && (rope->isPullBack || rope->isWaitForPullBack);
}

}  // namespace

void TimeTrigger::Reflect(engine::FieldVisitor& v) {
    TriggerBase::Reflect(v);
    v.Field("secondOnPlay", secondOnPlay);
    v.Ref("timeDisplayBase", timeDisplayBase);
}

void TimeTrigger::Validate(engine::Faults& f) const {
    TriggerBase::Validate(f);
    ValidateLength(f);
}

void TimeTrigger::ValidateLength(engine::Faults& f) const {
    if (secondOnPlay <= 0)
        f.Add(&gameObject(), "secondOnPlay",
              "must be more than 0 seconds, it is " + std::to_string(secondOnPlay));
}

void TimeTrigger::Init(LevelController* controller) {
    TriggerBase::Init(controller);
    StopRoutine(myRoutine);
    tmpTime = secondOnPlay;
    Show(tmpTime);
    engine::Faults bad("");
    ValidateLength(bad);
    if (OwnFaults::Log(kTypeName, bad, "the countdown stays still")) return;
    myRoutine = StartRoutine(TimeCount());
}

void TimeTrigger::StopWorking() {
    StopRoutine(myRoutine);
}

void TimeTrigger::Update() {
    // Every frame, before the routine's second can tick over: a pull-back ends the count.
    if (IsRunning(myRoutine) && PullBackDecided()) StopRoutine(myRoutine);
}

engine::Routine TimeTrigger::TimeCount() {
    while (gameObject().activeInHierarchy() && tmpTime > 0) {
        co_await engine::Wait{1.f};
        if (PullBackDecided()) break;  // decided later in the same frame as the tick
        --tmpTime;
        Show(tmpTime);
    }
    if (tmpTime <= 0 && !PullBackDecided()) {
        Show(0);
        SentResultTrigger();
    }
    myRoutine = {};
}

void TimeTrigger::Show(int seconds) {
    if (timeDisplayBase && !timeDisplayBase->destroyed()) timeDisplayBase->UpdateTime(seconds);
}
