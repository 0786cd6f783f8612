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

bool TimeTrigger::IsCounting() const {
    return IsRunning(myRoutine) && !PullBackDecided();
}

engine::Routine TimeTrigger::TimeCount() {
    double counted = 0.0;  // seconds of play towards the next tick
    while (gameObject().activeInHierarchy() && tmpTime > 0) {
        co_await engine::NextFrame{};
        // Checked every frame: the way home does not count, so a level finished in time
        // cannot run out on it; one that ends without a result (a loot brought back before
        // the checklist is done) lets the clock run on from where it stood.
        if (PullBackDecided()) continue;
        counted += world().time.deltaTime();
        if (counted + 1e-6 < 1.0) continue;
        counted -= 1.0;
        --tmpTime;
        Show(tmpTime);
    }
    if (tmpTime <= 0) {
        Show(0);
        SentResultTrigger();
    }
    myRoutine = {};
}

void TimeTrigger::Show(int seconds) {
    if (timeDisplayBase && !timeDisplayBase->destroyed()) timeDisplayBase->UpdateTime(seconds);
}
