/*
 * Shrinks its object when enabled and tweens it back to the scale read once in Awake.
 */
#include "src/levelplay/PopIn.h"

#include "engine/core/tween/Tweens.h"

void PopIn::Reflect(engine::FieldVisitor& v) {
    v.Field("seconds", seconds);
    v.Field("fromScale", fromScale);
}

void PopIn::Awake() { authoredScale_ = gameObject().localScale(); }

void PopIn::OnEnable() {
    // An authored scale of 2 with the default 0.6 grows from 1.2 back to 2.
    gameObject().SetLocalScale(authoredScale_ * fromScale);
    tween_ = engine::Tweens::Scale(gameObject(), authoredScale_, seconds)
                 .SetEase(engine::Ease::OutBack)
                 .SetUpdate(true);
}

void PopIn::OnDisable() {
    // Hidden mid-grow: the next show starts from the authored size again.
    tween_.Kill();
    gameObject().SetLocalScale(authoredScale_);
}
