#pragma once
// Shows which leg of a bent arm touched an obstacle: from the touch until the result, that leg
// alone flashes red over the arm, so the player sees the part that lost (and learns that a
// straight arm across a guard is safe). Put it with a LineRenderer on an object drawn just over
// the rope; it reads the level's rope every frame.
//
// Scene JSON fields: color, period (seconds of one on-off flash), onShare (part of a flash the
// leg shows).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class LineRenderer;
}

class RopeSegmentFlash : public engine::Component {
    ZORVIK_COMPONENT(RopeSegmentFlash)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;

    /// The leg shows (red) in this frame.
    bool IsLit() const;
    /// The leg being flashed (RopeManager::ArmSegment index), -1 when none.
    int Leg() const { return leg_; }

    engine::Color color{1.f, 0.16f, 0.16f, 1.f};
    float period = 0.125f;
    float onShare = 0.6f;

  private:
    engine::LineRenderer* line_ = nullptr;
    int leg_ = -1;
    float t_ = 0.f;
};
