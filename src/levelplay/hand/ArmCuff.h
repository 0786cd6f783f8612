#pragma once
// The sleeve cuff at the thief's wrist: it takes the arm's colour (the rope's line at the hand
// end, through its green on loot, red on a loss and every flash between) and sits on the arm's
// last leg, so at a wrap it joins the arm instead of turning with the hand. The authored fill
// and outline are the cuff's shades of the arm's normal colour; other arm colours get the same
// shades. Put it on the cuff, a child of the hand; without a rope, or while the line has fewer
// than two points, the cuff stays as authored.
//
// Scene JSON fields: rope (the level's RopeManager, drawn with a LineRenderer beside it).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
}
class RopeManager;

class ArmCuff : public engine::Component {
    ZORVIK_COMPONENT(ArmCuff)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;

    /// The cuff's shade of arm colour `arm`: the authored shade for the arm's normal colour.
    engine::Color FillFor(engine::Color arm) const;
    engine::Color OutlineFor(engine::Color arm) const;

    RopeManager* rope = nullptr;

  private:
    engine::SpriteRenderer* renderer_ = nullptr;
    engine::Color fill_, outline_;  // as authored
    engine::Vec3 localPosition_;    // as authored: how far behind the hand the cuff sits
    float localRotation_ = 0.f;
};
