#pragma once
// On a point of a level's hint path: the finger rests there, held down, for `seconds` before
// going on (a watcher's look, a guard walking past, a laser blinking off). The hint path is
// the children of the object named "HintLine"; the level's autoplay follows it.
#include "engine/core/Component.h"

class HintPause : public engine::Component {
    ZORVIK_COMPONENT(HintPause)
  public:
    void Reflect(engine::FieldVisitor& v) override { v.Field("seconds", seconds); }

    float seconds = 1.f;  ///< game seconds the finger rests (0 or more)
};
