/*
 * Polls the level's checklist every frame and acts when the answer changes. Awake records the
 * authored colours and scale; turning on runs a tween that feeds Apply, and turning off calls
 * Apply(0) directly. The blend reached so far is kept in t_, where the tween reads it.
 */
#include "src/levelplay/presentation/SubGoalLight.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "src/common/JDebug.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/triggers/TriggerBase.h"

void SubGoalLight::Reflect(engine::FieldVisitor& v) {
    v.Ref("light", light);
    v.Field("onFill", onFill);
    v.Field("onOutline", onOutline);
    v.Field("seconds", seconds);
}

void SubGoalLight::Awake() {
    trigger_ = GetComponent<TriggerBase>();
    renderer_ = light ? light->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!trigger_ || !renderer_) {
        JDebug::SetWarningMessage("SubGoalLight on " + gameObject().Path() +
                                  ": needs a TriggerBase beside it and a light with a "
                                  "SpriteRenderer; it stays as drawn");
        // The renderer may be set while the trigger is missing; IsTicked then stays false, so
        // Update leaves the light alone.
        return;
    }
    offFill_ = renderer_->sprite.fill;
    offOutline_ = renderer_->sprite.outline;
    lightScale_ = light->localScale();
}

bool SubGoalLight::IsTicked() const {
    if (!trigger_) return false;
    const LevelController* c = trigger_->GetLevelController();
    const int i = trigger_->AddOn();
    // An index outside the checklist counts as not ticked.
    return c && !c->destroyed() && i >= 0 && i < static_cast<int>(c->isGoals.size()) &&
           c->isGoals[i];
}

void SubGoalLight::Update() {
    if (!renderer_) return;
    const bool ticked = IsTicked();
    if (ticked == on_) return;
    on_ = ticked;
    turn_.Kill();
    // The punch is not held in a member, so it is stopped through its object; restoring the scale
    // keeps an interrupted punch from leaving the light at a wrong size.
    engine::Tweens::Kill(*light);
    light->SetLocalScale(lightScale_);
    if (!ticked) {
        Apply(0.f);
        return;
    }
    // The blend starts at 0 here, because turning off ends in Apply(0).
    turn_ = engine::Tweens::To(
                gameObject(), [this] { return t_; }, [this](float t) { Apply(t); }, 1.f, seconds)
                .SetEase(engine::Ease::OutQuad);
    engine::Tweens::PunchScale(*light, {0.35f, 0.35f}, seconds * 1.6f, 6, 0.6f);
}

void SubGoalLight::Apply(float t) {
    t_ = t;
    // The ends are the authored colours exactly.
    const bool on = t >= 1.f, off = t <= 0.f;
    renderer_->sprite.fill = on    ? onFill
                             : off ? offFill_
                                   : engine::Color::Lerp(offFill_, onFill, t);
    renderer_->sprite.outline = on    ? onOutline
                                : off ? offOutline_
                                      : engine::Color::Lerp(offOutline_, onOutline, t);
}
