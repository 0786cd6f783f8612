#include "src/levelplay/triggers/TriggeredTime.h"

#include <functional>

#include "engine/core/Faults.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "src/common/GameEvents.h"
#include "src/common/JDebug.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/OwnFaults.h"
#include "src/levelplay/hand/HandControl.h"
#include "src/levelplay/hand/J_TestPointer.h"
#include "src/levelplay/presentation/UITextPlay.h"
#include "src/levelplay/rope/RopeManager.h"

namespace {

bool PullBackDecided() {
    const RopeManager* rope = RopeManager::Instance;
    return rope && (rope->isPullBack || rope->isWaitForPullBack);
}

const char* PhaseName(TriggeredTime::Phase p) {
    switch (p) {
        case TriggeredTime::Phase::Stopped:
            return "stopped";
        case TriggeredTime::Phase::Calm:
            return "calm";
        case TriggeredTime::Phase::Warning:
            return "warning";
        case TriggeredTime::Phase::Watching:
            return "watching";
    }
    return "?";
}

}  // namespace

void TriggeredTime::Reflect(engine::FieldVisitor& v) {
    TriggerBase::Reflect(v);
    v.Field("timeWaitContinue", timeWaitContinue);
    v.Field("staticTimeTrigger", staticTimeTrigger);
    v.Field("isRandomTime", isRandomTime);
    v.Field("randomMin", randomMin);
    v.Field("randomMax", randomMax);
    v.Ref("spriteRenderer", spriteRenderer);
    v.Field("sprites", sprites);
    v.RefList("openObjs", openObjs);
    v.Ref("hand", hand);
    v.Ref("textPlay", textPlay);
    v.Field("handDist", handDist);
}

void TriggeredTime::Awake() {
    pictures_.Load(*this, sprites);
}

void TriggeredTime::OnEnable() {
    // Back in the hierarchy during an attempt: the cycle starts over (Init does it otherwise).
    if (levelController_ && !isTrigger) Restart();
}

void TriggeredTime::Init(LevelController* controller) {
    TriggerBase::Init(controller);
    // Each attempt draws the same random lengths: a level plays the same way every time.
    random_.seed(static_cast<unsigned>(std::hash<std::string>{}(gameObject().Path())) | 1u);
    Restart();
}

void TriggeredTime::Validate(engine::Faults& f) const {
    TriggerBase::Validate(f);
    ValidateLengths(f);
}

void TriggeredTime::ValidateLengths(engine::Faults& f) const {
    const engine::Object* o = &gameObject();
    // An hour at most: a level is played in minutes, and the warning is added to the calm phase.
    const std::string longest = "must be at most " + std::to_string(kMaxSeconds) + " seconds";
    if (timeWaitContinue <= 0)
        f.Add(o, "timeWaitContinue", "must be more than 0 seconds");
    else if (timeWaitContinue > kMaxSeconds)
        f.Add(o, "timeWaitContinue", longest);
    // The calm phase lasts this plus the warning: 0 makes it all warning.
    if (isRandomTime) {
        if (randomMin < 0) f.Add(o, "randomMin", "must be 0 seconds or more");
        if (randomMax <= randomMin)
            f.Add(o, "randomMax", "must be more than randomMin (it is left out of the range)");
        else if (randomMax > kMaxSeconds)
            f.Add(o, "randomMax", longest);
    } else if (staticTimeTrigger < 0) {
        f.Add(o, "staticTimeTrigger", "must be 0 seconds or more");
    } else if (staticTimeTrigger > kMaxSeconds) {
        f.Add(o, "staticTimeTrigger", longest);
    }
    if (!(handDist >= 0.f)) f.Add(o, "handDist", "must be 0 or more");
}

void TriggeredTime::Restart() {
    pausedForPullBack_ = false;
    isStop_ = false;
    pictures_.Show(spriteRenderer, 0);
    SetOpenObjs(false);
    StopRoutine(myRoutine_);
    engine::Faults bad("");
    ValidateLengths(bad);
    if (OwnFaults::Log(kTypeName, bad, "the watcher stays calm")) {
        if (textPlay) textPlay->DisableText(true);
        SetPhase(Phase::Stopped);
        return;
    }
    myRoutine_ = StartRoutine(Cycle());
}

void TriggeredTime::StopWorking() {
    StopRoutine(myRoutine_);
    pausedForPullBack_ = false;
    isStop_ = false;
    if (textPlay) textPlay->DisableText(true);
    SetPhase(Phase::Stopped);
}

int TriggeredTime::TimeTrigger() {
    if (!isRandomTime) return staticTimeTrigger;
    return std::uniform_int_distribution<int>(randomMin, randomMax - 1)(random_);
}

engine::Vec2 TriggeredTime::HandPos() const {
    if (hand && !hand->IsDestroyed()) return hand->position2D();
    return HandControl::Instance ? HandControl::Instance->gameObject().position2D() : pos_;
}

bool TriggeredTime::IsHandMove() const {
    return engine::Vec2::Distance(HandPos(), pos_) > handDist;
}

void TriggeredTime::SetOpenObjs(bool value) {
    for (engine::Object* o : openObjs)
        if (o && !o->IsDestroyed()) o->SetActive(value);
}

void TriggeredTime::SetPhase(Phase p) {
    if (p == phase_) return;
    phase_ = p;
    GameEvents::Emit("watcher", {{"object", gameObject().Path()}, {"phase", PhaseName(p)}});
}

void TriggeredTime::ShowWarning() {
    SetPhase(Phase::Warning);
    if (textPlay) {
        textPlay->DisableText(false);
        textPlay->PlayText(static_cast<float>(WARNING_TIME));
    }
}

engine::Routine TriggeredTime::Cycle() {
    for (;;) {
        bool pulled = false;
        co_await TimeCountTrigger(pulled);
        if (pulled) {
            pausedForPullBack_ = true;
            break;
        }
        co_await TimeWaitTrigger();
    }
    if (textPlay) textPlay->DisableText(true);
    SetPhase(Phase::Stopped);
    myRoutine_ = {};
}

engine::Routine TriggeredTime::TimeCountTrigger(bool& pulled) {
    if (textPlay) textPlay->DisableText(true);
    tmpTime_ = TimeTrigger() + WARNING_TIME;
    JDebug::SetMessage("Time Trigger ? " + std::to_string(tmpTime_) + " s");
    pos_ = HandPos();
    isStop_ = false;
    SetPhase(Phase::Calm);
    // A calm phase of 0 s is all warning.
    if (tmpTime_ <= WARNING_TIME) ShowWarning();
    while (tmpTime_ > 0) {
        if (PullBackDecided()) {
            pulled = true;
            co_return;
        }
        co_await engine::Wait{1.f};
        if (tmpTime_-- == WARNING_TIME + 1) ShowWarning();
    }
    pulled = PullBackDecided();
}

engine::Routine TriggeredTime::TimeWaitTrigger() {
    if (textPlay) textPlay->DisableText(true);
    pictures_.Show(spriteRenderer, 1);
    SetOpenObjs(true);
    tmpTime_ = timeWaitContinue;
    pos_ = HandPos();
    isStop_ = true;
    SetPhase(Phase::Watching);
    while (tmpTime_ > 0) {
        co_await engine::Wait{1.f};
        --tmpTime_;
    }
    isStop_ = false;
    pictures_.Show(spriteRenderer, 0);
    SetOpenObjs(false);
}

void TriggeredTime::LateUpdate() {
    // A way home that ended without a result (a loot brought back before the checklist is
    // done): the level goes on, and so does the watcher, from a new calm phase.
    if (pausedForPullBack_ && !PullBackDecided()) {
        pausedForPullBack_ = false;
        if (levelController_ && !levelController_->IsLevelEnded()) Restart();
        return;
    }
    if (PullBackDecided() || !isStop_ || isTrigger) return;
    const J_TestPointer* pointer = J_TestPointer::Instance;
    if (!pointer || !pointer->IsTouch()) return;
    if (world().time.frameCount() % 2 != 0) return;
    if (IsHandMove()) SentResultTrigger();
}
