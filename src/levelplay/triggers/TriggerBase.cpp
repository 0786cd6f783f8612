/*
 * Holds what a trigger reports and the flags that decide whether it still may. Init arms it with a
 * controller, a delivered report closes it until the next Init, and destruction drops the
 * controller. Beside that run a short reach pulse, which ends by asking the rope to check its
 * goals, and a touch log that emits at most one event for the hand and one for the arm per Init.
 */
#include "src/levelplay/triggers/TriggerBase.h"

#include "engine/core/Faults.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteRenderer.h"
#include "src/common/GameEvents.h"
#include "src/common/JDebug.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/rope/RopeManager.h"
#include "src/levelplay/triggers/ISwitchTrigger.h"

void TriggerBase::Reflect(engine::FieldVisitor& v) {
    v.Enum("myTrigger", myTrigger, kTriggeredNames);
    v.Field("canGrab", canGrab);
    v.Field("addOn", addOn);
    v.Field("isVisionCol", isVisionCol);
    v.Ref("_spriteRenderer", spriteRenderer_);
    v.Field("earlyReturnText", earlyReturnText);
    v.Field("caughtBy", caughtBy);
}

void TriggerBase::Validate(engine::Faults& f) const {
    const engine::Object* o = &gameObject();
    // addOn indexes the lists of the level's controller; with none or several, the level's
    // own check says so and there are no lists to hold it against.
    const std::vector<LevelController*> controllers =
        world().FindObjectsOfType<LevelController>(true);
    // A null controller here skips just the index checks; the tag, collider and sprite checks
    // still run.
    const LevelController* lc = controllers.size() == 1 ? controllers.front() : nullptr;
    switch (myTrigger) {
        case triggered::Win:
            if (lc) {
                // A win uses the same number in two lists, so addOn has to fit both of them.
                f.RequireIndex(o, "addOn", addOn, "isGoals", lc->isGoals.size());
                f.RequireIndex(o, "addOn", addOn, "wins", lc->WinPictureCount());
            }
            if (o->tag != "Goal") f.Add(o, "tag", "a Win trigger is tagged \"Goal\"");
            break;
        case triggered::Lose:
            if (lc) f.RequireIndex(o, "addOn", addOn, "lose", lc->lose.size());
            break;
        case triggered::SubGoal:
            if (lc) f.RequireIndex(o, "addOn", addOn, "isGoals", lc->isGoals.size());
            break;
    }
    if (ReportsOnTouch() && !GetComponent<engine::Collider2D>())
        f.Add(o, "components", "a trigger needs a collider");
    if (isVisionCol && !spriteRenderer_ && !GetComponent<engine::Drawable>())
        f.Add(o, "isVisionCol", "no sprite to show as vision");
}

void TriggerBase::OnDestroy() {
    // A report made after this point ends at the null check in SentResultTrigger.
    levelController_ = nullptr;
}

void TriggerBase::Init(LevelController* controller) {
    if (!gameObject().activeInHierarchy()) gameObject().SetActive(true);
    levelController_ = controller;
    beingPulled = false;
    beReached = false;
    isTrigger = false;
    touchedByHand_ = touchedByArm_ = false;
    if (isVisionCol) InitVision();
}

void TriggerBase::InitVision() {
    if (!spriteRenderer_) spriteRenderer_ = GetComponent<engine::SpriteRenderer>();
    if (spriteRenderer_) spriteRenderer_->SetEnabled(false);
}

void TriggerBase::SentResultTrigger() {
    if (isTrigger) return;
    if (!levelController_) {
        // Stay armed: a report with nobody to hear it must not use up the trigger.
        JDebug::SetMessage("Level controller is null");
        return;
    }
    // Set before the call, so a second report made from inside the controller's handling is
    // dropped.
    isTrigger = true;
    levelController_->SentResultTrigger(myTrigger, addOn, this);
}

void TriggerBase::SetReach(bool value) {
    beReached = value;
    // A running pulse is stopped first: raising the flag again restarts the full wait, and
    // lowering it cancels the pending goal check.
    if (reachRoutine_) StopRoutine(reachRoutine_);
    if (value) reachRoutine_ = StartRoutine(ReachReset());
}

engine::Routine TriggerBase::ReachReset() {
    co_await engine::Wait{REACH_PULSE_TIME};
    // Lowered before the rope is asked, so the flag is already false during its check.
    beReached = false;
    if (RopeManager::Instance) RopeManager::Instance->CheckReachAllGoal();
    reachRoutine_ = {};
}

void TriggerBase::ShowVision(bool isShow) {
    if (isVisionCol && spriteRenderer_) spriteRenderer_->SetEnabled(isShow);
}

void TriggerBase::NoteTouch(bool byHand, int leg) {
    bool& seen = byHand ? touchedByHand_ : touchedByArm_;
    if (seen) return;
    seen = true;
    // The result is tested before the component, so a Lose trigger that also carries a switch is
    // still logged as an obstacle. Results other than Lose and SubGoal become a switch or loot.
    const char* what = myTrigger == triggered::Lose      ? "obstacle"
                       : myTrigger == triggered::SubGoal ? "subgoal"
                       : GetComponent<ISwitchTrigger>()  ? "switch"
                                                         : "loot";
    nlohmann::json e = {
        {"object", gameObject().Path()}, {"by", byHand ? "hand" : "arm"}, {"what", what}};
    // A negative leg is left out of the event, while leg 0 is a real index and is written.
    if (leg >= 0) e["leg"] = leg;
    GameEvents::Emit("touch", std::move(e));
}
