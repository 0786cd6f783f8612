/*
 * Drops the object to a share of its authored scale, then hands ScaleEffect the tween that brings
 * it back.
 */
#include "src/levelplay/presentation/PopIn.h"

#include "engine/tween/Tweens.h"

void PopIn::Reflect(engine::FieldVisitor& v) {
    v.Field("seconds", seconds);
    v.Field("fromScale", fromScale);
}

engine::Tween PopIn::Play(engine::Vec2 authored) {
    gameObject().SetLocalScale(authored * fromScale);
    return engine::Tweens::Scale(gameObject(), authored, seconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
}
