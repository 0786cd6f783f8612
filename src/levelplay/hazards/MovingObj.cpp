#include "src/levelplay/hazards/MovingObj.h"

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "src/common/JDebug.h"

namespace {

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

std::string MovingObj::BadRoute() const {
    if (!movingObj) return "movingObj is not set";
    if (points.size() < 2) return "a route needs at least 2 points";
    for (const engine::Object* p : points) {
        if (!p) return "a route point names no object";
        if (IsInside(p, movingObj)) return "route point '" + p->name() + "' moves with movingObj";
    }
    if (!(durationBetweenPoint > 0.f)) return "durationBetweenPoint must be more than 0";
    if (!(intervalTime >= 0.f)) return "intervalTime must be 0 or more";
    return "";
}

void MovingObj::Init() {
    mySequence.Kill();
    if (const std::string bad = BadRoute(); !bad.empty()) {
        JDebug::SetErrorMessage("MovingObj on '" + gameObject().Path() + "': " + bad +
                                "; it stays still");
        return;
    }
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
