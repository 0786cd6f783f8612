#pragma once
// Grows its object into view each time it is shown (result pictures), so nothing pops.
#include "engine/core/Component.h"
#include "engine/core/tween/Tween.h"

class PopIn : public engine::Component {
    ZORVIK_COMPONENT(PopIn)
public:
    /// Seconds of the grow (real time: a paused or slowed game still shows it whole).
    float seconds = 0.35f;
    /// Share of the authored scale it starts from.
    float fromScale = 0.6f;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vec2 authoredScale_{1.f, 1.f};
    engine::Tween tween_;
};
