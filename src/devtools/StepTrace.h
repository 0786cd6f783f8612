#pragma once
// --trace: one "step" line in the run transcript after every physics step, with what a
// designer tunes by: the hand, the pointer and where it heads, the arm as drawn (shoulder,
// the wrap points kept, hand) and each loot's reached and pulled state.
#include "engine/core/World.h"

class StepTrace : public engine::System {
  public:
    void FixedStep(float) override;
};
