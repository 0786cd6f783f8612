/*
 * Plays an object's route as one tween sequence built from a snapshot of the route points. Init
 * kills the old sequence, checks the route, stores the positions in fixPoints, puts the object on
 * the first and lets moment choose the tour or the single trip. Disable only pauses, so the object
 * rests where it was and the next Init builds a new sequence.
 */
#include "src/levelplay/hazards/MovingObj.h"

#include <string>

#include "engine/core/Faults.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "src/levelplay/OwnFaults.h"
#include "src/levelplay/triggers/ColliderTrigerObj.h"

namespace {

// The walk starts at the object itself, so a route point that is movingObj counts as inside too.
bool IsInside(const engine::Object* o, const engine::Object* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

}  // namespace

void MovingObj::Reflect(engine::FieldVisitor& v) {
    v.Ref("movingObj", movingObj);
    v.RefList("points", points);
    v.Field("durationBetweenPoint", durationBetweenPoint);
    v.Field("intervalTime", intervalTime);
    v.Field("isLoop", isLoop);
    v.Enum("ease", ease, engine::EaseNames());
    v.Field("moment", moment);
}

void MovingObj::ValidateRoute(engine::Faults& f) const {
    const engine::Object* o = &gameObject();
    if (!movingObj) f.Add(o, "movingObj", "not set");
    if (points.size() < 2)
        f.Add(o, "points",
              "a route needs at least 2 points, it has " + std::to_string(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string field = "points[" + std::to_string(i) + "]";
        if (!points[i])
            f.Add(o, field, "names no object");
        else if (movingObj && IsInside(points[i], movingObj))
            f.Add(o, field, "route point '" + points[i]->name() + "' moves with movingObj");
    }
    // Written as a negated comparison so that NaN is reported as well.
    if (!(durationBetweenPoint > 0.f))
        f.Add(o, "durationBetweenPoint", "must be more than 0 seconds");
    if (!(intervalTime >= 0.f)) f.Add(o, "intervalTime", "must be 0 seconds or more");
}

void MovingObj::Validate(engine::Faults& f) const {
    ValidateRoute(f);
    // Only a trigger starts a route.
    for (const ColliderTrigerObj* t : world().FindObjectsOfType<ColliderTrigerObj>(true))
        for (const TriggerBehavior* b : t->triggerBehaviors)
            if (b == this) return;
    f.Add(
        &gameObject(), "components",
        std::string(TypeName()) + " is in no ColliderTrigerObj's triggerBehaviors: it never moves");
}

void MovingObj::Init() {
    // Killed before the check, so a route that fails it leaves no earlier sequence running.
    mySequence.Kill();
    engine::Faults bad("");
    ValidateRoute(bad);
    if (OwnFaults::Log(TypeName(), bad, "it stays still")) return;
    // MoveLoop and Move read these copies, so moving a point object later does not bend a route
    // already built. The check above guarantees that indexes 0 and 1 exist.
    fixPoints.clear();
    for (const engine::Object* p : points) fixPoints.push_back(p->position2D());
    movingObj->SetPosition(fixPoints[0]);
    // A fresh sequence each time plays the route from its beginning, its speed back at 1.
    MoveMoment();
}

void MovingObj::MoveMoment() {
    if (moment == 1)
        MoveLoop();
    else
        Move();
}

void MovingObj::MoveLoop() {
    mySequence = engine::Tweens::NewSequence(world());
    // The test comes before the decrement, so the unsigned index stops cleanly after 0. With 3
    // points the object starts on point 0 and visits 2, 1, 0, ending where it began, which lets a
    // loop repeat without a jump.
    for (std::size_t i = fixPoints.size(); i-- > 0;) {
        mySequence.Append(
            engine::Tweens::Move(*movingObj, fixPoints[i], durationBetweenPoint).SetEase(ease));
        mySequence.AppendInterval(intervalTime);
    }
    mySequence.SetLink(movingObj).SetLoops(isLoop ? -1 : 1);
}

void MovingObj::Move() {
    mySequence = engine::Tweens::NewSequence(world());
    mySequence.Append(
        engine::Tweens::Move(*movingObj, fixPoints[1], durationBetweenPoint).SetEase(ease));
    mySequence.AppendInterval(intervalTime);
    engine::Object* o = movingObj;
    const engine::Vec2 home = fixPoints[0];
    // Captures the object and position by value, so the callback reads nothing from this
    // component. Without looping, a 2 s leg and a 0.5 s interval put the object back home at 2.5
    // s.
    mySequence.SetLink(movingObj).SetLoops(isLoop ? -1 : 1).OnComplete([o, home] {
        if (!o->IsDestroyed()) o->SetPosition(home);
    });
}

void MovingObj::Disable() {
    mySequence.Pause();
}

void MovingObj::OnDisable() {
    Disable();
}

void MovingObj::SetTimeScale(float timeScale) {
    mySequence.SetTimeScale(timeScale);
}
