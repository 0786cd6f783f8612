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
    _trigger = GetComponent<TriggerBase>();
    _renderer = light ? light->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!_trigger || !_renderer) {
        JDebug::SetWarningMessage("SubGoalLight on " + gameObject().Path() +
                                  ": needs a TriggerBase beside it and a light with a "
                                  "SpriteRenderer; it stays as drawn");
        return;
    }
    _offFill = _renderer->sprite.fill;
    _offOutline = _renderer->sprite.outline;
    _lightScale = light->localScale();
}

bool SubGoalLight::IsTicked() const {
    if (!_trigger) return false;
    const LevelController* c = _trigger->GetLevelController();
    const int i = _trigger->AddOn();
    return c && !c->destroyed() && i >= 0 && i < static_cast<int>(c->isGoals.size()) &&
           c->isGoals[i];
}

void SubGoalLight::Update() {
    if (!_renderer) return;
    const bool ticked = IsTicked();
    if (ticked == _on) return;
    _on = ticked;
    _turn.Kill();
    engine::Tweens::Kill(*light);
    light->SetLocalScale(_lightScale);
    if (!ticked) {
        Apply(0.f);
        return;
    }
    _turn = engine::Tweens::To(
                gameObject(), [this] { return _t; }, [this](float t) { Apply(t); }, 1.f, seconds)
                .SetEase(engine::Ease::OutQuad);
    engine::Tweens::PunchScale(*light, {0.35f, 0.35f}, seconds * 1.6f, 6, 0.6f);
}

void SubGoalLight::Apply(float t) {
    _t = t;
    // The ends are the authored colours exactly.
    const bool on = t >= 1.f, off = t <= 0.f;
    _renderer->sprite.fill = on    ? onFill
                             : off ? _offFill
                                   : engine::Color::Lerp(_offFill, onFill, t);
    _renderer->sprite.outline = on    ? onOutline
                                : off ? _offOutline
                                      : engine::Color::Lerp(_offOutline, onOutline, t);
}
