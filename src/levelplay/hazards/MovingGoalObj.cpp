/*
 * Runs the inherited route and, each LateUpdate while it plays, tests the goal's collider against
 * the hand's; the first touch calls Disable, which pauses the route, so later frames return early
 * until Init plays it again.
 */
#include "src/levelplay/hazards/MovingGoalObj.h"

#include "engine/core/Faults.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "src/levelplay/hand/HandControl.h"

void MovingGoalObj::Reflect(engine::FieldVisitor& v) {
    MovingObj::Reflect(v);
    v.Ref("collider2D", collider2D);
    v.Ref("hand", hand);
}

void MovingGoalObj::Validate(engine::Faults& f) const {
    MovingObj::Validate(f);
    // With neither object set nothing is added here, as the base check already reports the missing
    // movingObj.
    if (engine::Object* goal = collider2D ? collider2D : movingObj; goal && !ColliderOf(goal))
        f.Add(&gameObject(), collider2D ? "collider2D" : "movingObj",
              "'" + goal->name() + "' has no collider for the hand to catch");
}

engine::Collider2D* MovingGoalObj::ColliderOf(engine::Object* o) {
    return o && !o->IsDestroyed() ? o->GetComponent<engine::Collider2D>() : nullptr;
}

void MovingGoalObj::LateUpdate() {
    if (!IsMoving()) return;
    // Looked up again each frame, so a destroyed object gives null and no touch.
    const engine::Collider2D* goal = ColliderOf(collider2D ? collider2D : movingObj);
    const engine::Collider2D* h =
        ColliderOf(hand                    ? hand
                   : HandControl::Instance ? &HandControl::Instance->gameObject()
                                           : nullptr);
    if (goal && h && engine::Physics2D::IsTouching(*goal, *h)) Disable();
}
