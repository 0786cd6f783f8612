/*
 * Swings the scale without end: by default up to 1.08 times the authored one in 0.7 seconds, then
 * back.
 */
#include "src/levelplay/presentation/Pulse.h"

#include "engine/tween/Tweens.h"

void Pulse::Reflect(engine::FieldVisitor& v) {
    v.Field("amount", amount);
    v.Field("period", period);
}

engine::Tween Pulse::Play(engine::Vec2 authored) {
    return engine::Tweens::Scale(gameObject(), authored * (1.f + amount), period * 0.5f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}
