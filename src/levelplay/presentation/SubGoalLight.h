#pragma once
// The light of a sub-goal (an alarm panel, a checklist switch): it shows at once whether its
// checklist entry is ticked. Put it on the object with the sub-goal's TriggerBase; `light` is
// a renderer of its art. When the entry is ticked the light's fill and outline ease to the
// "on" colours with a small punch; a restart (the entry cleared) puts the authored colours
// back at once.
//
// Scene JSON fields: light (an object with a SpriteRenderer), onFill, onOutline, seconds.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class SpriteRenderer;
}
class TriggerBase;

class SubGoalLight : public engine::Component {
    ZORVIK_COMPONENT(SubGoalLight)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    /// The checklist entry of this sub-goal is ticked now.
    bool IsTicked() const;
    /// The light is (turning) on.
    bool IsOn() const { return on_; }

    // Editor values.
    engine::Object* light = nullptr;
    engine::Color onFill{0.24f, 0.86f, 0.52f, 1.f};
    engine::Color onOutline{0.09f, 0.45f, 0.26f, 1.f};
    /// Seconds the light takes to turn.
    float seconds = 0.25f;

  private:
    void Apply(float t);

    TriggerBase* trigger_ = nullptr;
    engine::SpriteRenderer* renderer_ = nullptr;
    engine::Color offFill_, offOutline_;
    engine::Vec2 lightScale_{1.f, 1.f};
    float t_ = 0.f;
    bool on_ = false;
    engine::Tween turn_;
};
