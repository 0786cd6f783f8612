/*
 * Swings its object's scale between the authored size and a larger one while enabled.
 */
#include "src/levelplay/Pulse.h"

#include "engine/core/tween/Tweens.h"

void Pulse::Reflect(engine::FieldVisitor& v) {
    v.Field("amount", amount);
    v.Field("period", period);
}

void Pulse::Awake() { authoredScale_ = gameObject().localScale(); }

void Pulse::OnEnable() {
    // One leg takes half a period, so out and back together last one period.
    tween_ = engine::Tweens::Scale(gameObject(), authoredScale_ * (1.f + amount), period * 0.5f)
                 .SetEase(engine::Ease::InOutSine)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void Pulse::OnDisable() {
    tween_.Kill();
    gameObject().SetLocalScale(authoredScale_);
}
