#pragma once
// Moves an object along editor-placed route points with a tween sequence, once or looping:
// a tour (moment 1) visits points[n-1], points[n-2], ..., points[0]; any other moment goes
// to points[1] and, when the sequence ends, jumps back to points[0]. Every leg takes
// `durationBetweenPoint` seconds with `ease` and is followed by an `intervalTime` pause. The
// route's speed factor (SetTimeScale) serves the slow-time booster. All in game time.
// Route points must not be children of the moving object (they would move with it).
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "src/levelplay/triggers/TriggerBehavior.h"

class MovingObj : public TriggerBehavior {
    ZORVIK_COMPONENT(MovingObj)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnDisable() override;

    /// The route's faults (ValidateRoute), and a trigger that drives it.
    void Validate(engine::Faults& faults) const override;
    /// A route of at least 2 points that do not move with the object, legs of more than 0 s
    /// and pauses of 0 s or more: what it needs to run.
    void ValidateRoute(engine::Faults& faults) const;

    /// Takes the route points, puts the object on points[0] and plays the route from its
    /// start at speed 1. A route that cannot run (see ValidateRoute) is logged and stays still.
    void Init() override;
    /// Pauses the route where it is.
    void Disable() override;
    /// Speed factor of the route, pauses included (1 normal, 0.5 half speed).
    void SetTimeScale(float timeScale);
    bool IsMoving() const { return mySequence.IsPlaying(); }

    // Editor values (objects owned by the scene).
    engine::Object* movingObj = nullptr;
    std::vector<engine::Object*> points;
    float durationBetweenPoint = 2.f;  ///< seconds per leg (> 0)
    float intervalTime = 0.f;          ///< pause after each leg, seconds (>= 0)
    bool isLoop = true;
    engine::Ease ease = engine::Ease::InOutSine;
    int moment = 1;  ///< 1: tour of every point; otherwise to points[1] and back to the start

    std::vector<engine::Vec2> fixPoints;  ///< the points' positions taken at Init

  private:
    void MoveMoment();
    void MoveLoop();
    void Move();

    engine::Sequence mySequence;
};
