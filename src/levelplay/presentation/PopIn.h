#pragma once
// Grows its object into view each time it is shown (result pictures), so nothing pops.
#include "src/levelplay/presentation/ScaleEffect.h"

class PopIn : public ScaleEffect {
    ZORVIK_COMPONENT(PopIn)
  public:
    /// Seconds of the grow (real time: a paused or slowed game still shows it whole).
    float seconds = 0.35f;
    /// Share of the authored scale it starts from.
    float fromScale = 0.6f;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    engine::Tween Play(engine::Vec2 authored) override;
};
