/*
 * Turns the hand to follow its own movement and passes contacts on by the other object's tag. A
 * "Goal" contact goes to the trigger and to the rope's reach checks, an "Obstacle" contact starts
 * a delayed result through the rope. The rope and the pointer are reached through their static
 * instances, tested for null before use. The pointer in turn reads isHandOnGoal when the finger
 * lifts.
 */
#include "src/levelplay/hand/HandControl.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/tween/Tweens.h"
#include "src/common/JMath.h"
#include "src/common/ports/IBoosterState.h"
#include "src/common/ports/ILevelSounds.h"
#include "src/levelplay/hand/J_TestPointer.h"
#include "src/levelplay/rope/RopeManager.h"
#include "src/levelplay/triggers/ISwitchTrigger.h"
#include "src/levelplay/triggers/StealExtension.h"
#include "src/levelplay/triggers/TriggerBase.h"

namespace {

// fmod keeps the sign of its input, so -90 stays -90 and needs a full turn added to become 270.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    return r < 0.f ? r + 360.f : r;
}

}  // namespace

void HandControl::Reflect(engine::FieldVisitor& v) {
    v.Field("isFingerToLeft", isFingerToLeft);
}

void HandControl::Awake() {
    Instance = this;
    springJoint2D_ = GetComponent<engine::SpringJoint2D>();
    circleCollider2D_ = GetComponent<engine::CircleCollider2D>();
    rigidbody2D_ = GetComponent<engine::Rigidbody2D>();
    dir = isFingerToLeft ? -1 : 1;
    oldPos = gameObject().position2D();
    oldRotate = Wrap360(gameObject().rotation());
    springValue_ = springJoint2D_ && springJoint2D_->enabled();
}

void HandControl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// A world torn down whole skips OnDestroy: the instance must not outlive its object.
HandControl::~HandControl() {
    if (Instance == this) Instance = nullptr;
}

void HandControl::Update() {
    // Measured from the place of the last turn, not from the last frame, so slow movement adds up
    // until it reaches the threshold.
    engine::Vec2 d = gameObject().position2D() - oldPos;
    if (d.Length() < TURN_MIN_MOVE) return;
    const bool pulling = RopeManager::Instance && RopeManager::Instance->isPullBack;
    // A picture that points left has dir -1, which mirrors the look vector so that the fingers
    // lead. While the rope pulls back the sign flips once more and the fingers point away from the
    // travel.
    engine::Vec2 f = d * static_cast<float>(pulling ? -dir : dir);
    // A new turn replaces the one still running; it goes the short way round.
    turn_.Kill();
    turn_ = engine::Tweens::Rotate(gameObject(), JMath::LookAt2D(f), TURN_TIME)
                .SetEase(engine::Ease::OutQuad);
    oldPos = gameObject().position2D();
    if (J_TestPointer::Instance) J_TestPointer::Instance->DisableBubble();
    world().ports().Get<ILevelSounds>().PlayRope();
}

void HandControl::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (c.collider && c.collider->gameObject().tag == "Obstacle") TriggerHitObstacle(*c.collider);
}

void HandControl::OnTriggerEnter2D(engine::Collider2D& other) {
    const std::string& tag = other.gameObject().tag;
    RopeManager* rope = RopeManager::Instance;
    if (tag == "Goal") {
        TriggerBase* t = nullptr;
        const bool hasTrigger = StealExtension::TryGetTriggerCompByCollider(&other, t);
        if (hasTrigger) t->NoteTouch(true);
        // Returning early also leaves isHandOnGoal alone, so lifting the finger over a sub-goal
        // does not by itself start the pointer's goal check.
        if (hasTrigger && t->myTrigger == triggered::SubGoal) {
            // A checklist entry is ticked by touching it; it is never carried home. The arm
            // shows the touch as it does a loot's.
            t->SentResultTrigger();
            t->beReached = true;
            if (rope) rope->CheckReachAllGoal();
            return;
        }
        if (rope) {
            rope->ChangeLineColor(1, false);
            rope->col = &other;
        }
        // Set directly: it stays reached while the hand rests on it, no pulse.
        if (hasTrigger) t->beReached = true;
        if (rope) rope->CheckReachAllGoal();
        // The tag alone is enough for this flag; a goal without a trigger component sets it too.
        isHandOnGoal = true;
    } else if (tag == "Obstacle") {
        TriggerHitObstacle(other);
    }
}

void HandControl::OnTriggerStay2D(engine::Collider2D& other) {
    if (other.gameObject().tag != "Goal") return;
    if (auto* s = other.gameObject().GetComponent<ISwitchTrigger>())
        s->SetSwitchTrigger(true, false);
}

void HandControl::OnTriggerExit2D(engine::Collider2D& other) {
    const std::string& tag = other.gameObject().tag;
    RopeManager* rope = RopeManager::Instance;
    if (tag == "Goal") {
        TriggerBase* t = nullptr;
        const bool hasTrigger = StealExtension::TryGetTriggerCompByCollider(&other, t);
        const bool subGoal = hasTrigger && t->myTrigger == triggered::SubGoal;
        // The rope's check follows this, and the colour choice after it reads reachSomeGoal: 3
        // while some goal is still reached, otherwise 0.
        if (hasTrigger) t->SetReach(false);
        if (rope) {
            rope->CheckReachAllGoal();
            rope->ChangeLineColor(rope->reachSomeGoal ? 3 : 0, false);
        }
        // A sub-goal never set the flag, so leaving one must not clear it while the hand may still
        // rest on a loot.
        if (!subGoal) isHandOnGoal = false;
    } else if (tag == "Obstacle") {
        if (rope) {
            rope->ChangeLineColor(0, false);
            rope->reachObstacle = false;
        }
    }
}

void HandControl::TriggerHitObstacle(engine::Collider2D& other) {
    // Sits here rather than in the callbacks so that solid contacts and trigger contacts are both
    // ignored while AutoMove is active.
    if (world().ports().Get<IBoosterState>().CurrentBoosterType() == BoosterType::AutoMove) return;
    if (TriggerBase* t = nullptr; StealExtension::TryGetTriggerCompByCollider(&other, t))
        t->NoteTouch(true);
    RopeManager* rope = RopeManager::Instance;
    if (rope) rope->ChangeLineColor(2, false);
    // The pointer stops reading the finger, so no new target is set during the half second before
    // the obstacle reports. It still eases to the target it already had.
    if (J_TestPointer::Instance) J_TestPointer::Instance->isFollowFinger = false;
    if (rope) {
        rope->reachObstacle = true;
        rope->CallTriggerObj(&other, 0.5f);
    }
    world().ports().Get<ILevelSounds>().PlayGrabFail();
}

void HandControl::SetSpring(bool value) {
    // Compared before springValue_ is updated below, so only a real change wakes the body at the
    // other end of the spring. A sleeping body would not respond to the changed joint.
    if (value != springValue_ && springJoint2D_ && springJoint2D_->connectedBody)
        springJoint2D_->connectedBody->WakeUp();
    if (springJoint2D_) springJoint2D_->SetEnabled(value);
    if (circleCollider2D_) circleCollider2D_->SetEnabled(value);
    // Moved by hand from here on: no drift from the speed it had on the spring.
    if (!value && rigidbody2D_) rigidbody2D_->SetVelocity({});
    springValue_ = value;
}

void HandControl::Reset() {
    // A turn still running would overwrite the rotation set below. oldPos takes the current
    // position, so a hand that was moved back before this call does not count that jump as
    // movement in the next Update.
    turn_.Kill();
    oldPos = gameObject().position2D();
    gameObject().SetRotation(oldRotate);
    oldRotate = Wrap360(gameObject().rotation());
}
