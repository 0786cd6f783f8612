#pragma once
// A moving loot: a MovingObj that stops for good (until the level restarts) the frame the
// hand touches it, so the hand can hold it and pull it home.
#include "src/levelplay/hazards/MovingObj.h"

namespace engine {
class Collider2D;
}

class MovingGoalObj : public MovingObj {
    ZORVIK_COMPONENT(MovingGoalObj)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    /// The route's faults, and a collider on the goal for the hand to catch.
    void Validate(engine::Faults& faults) const override;
    void LateUpdate() override;

    // Editor values (not owned).
    /// The object carrying the goal's collider (default: movingObj).
    engine::Object* collider2D = nullptr;
    /// The object carrying the hand's collider (default: the level's hand).
    engine::Object* hand = nullptr;

  private:
    static engine::Collider2D* ColliderOf(engine::Object* o);
};
