#pragma once
// A gentle, endless breathing of its object's scale, so loot reads as the goal at a glance.
// Put it on the art, not on the object with the collider: the trigger keeps its size.
#include "src/levelplay/presentation/ScaleEffect.h"

class Pulse : public ScaleEffect {
    ZORVIK_COMPONENT(Pulse)
  public:
    /// Share of the authored scale added at the top of a breath.
    float amount = 0.08f;
    /// Seconds of one breath, in and out.
    float period = 1.4f;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    engine::Tween Play(engine::Vec2 authored) override;
};
