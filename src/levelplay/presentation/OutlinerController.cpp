#include "src/levelplay/presentation/OutlinerController.h"

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "src/common/JDebug.h"

namespace {
constexpr const char* kWidth = "_OutlineWidth";
constexpr const char* kColor = "_OutlineColor";
}  // namespace

void OutlinerController::Reflect(engine::FieldVisitor& v) {
    v.Field("isModColor", isModColor);
    v.Field("colorLine", colorLine);
    v.Field("fadeRate", fadeRate);
    v.Field("isAutoPlay", isAutoPlay);
}

void OutlinerController::Awake() {
    _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!_spriteRenderer)
        JDebug::SetWarningMessage("OutlinerController on '" + gameObject().Path() +
                                  "': no SpriteRenderer to outline");
    _sequence = {};
    if (!(fadeRate > 0.f)) fadeRate = 1.f;
}

void OutlinerController::OnEnable() {
    if (isAutoPlay) PlayOutline();
}

void OutlinerController::OnDisable() {
    _sequence.Kill();
}

float OutlinerController::Width() const {
    return _width;
}

void OutlinerController::PlayOutline() {
    _sequence.Kill();
    if (!_spriteRenderer) return;
    engine::SpriteRenderer* r = _spriteRenderer;
    _width = MIN;
    r->material.SetFloat(kWidth, _width);
    if (isModColor) r->material.SetColor(kColor, colorLine);
    auto get = [this] { return _width; };
    auto set = [this, r](float w) {
        _width = w;
        r->material.SetFloat(kWidth, w);
    };
    engine::Object& o = gameObject();
    _sequence = engine::Tweens::NewSequence(world());
    _sequence
        .Append(engine::Tweens::To(o, get, set, MAX, fadeRate).SetEase(engine::Ease::InOutSine))
        .AppendInterval(DELAY)
        .Append(engine::Tweens::To(o, get, set, MIN, fadeRate).SetEase(engine::Ease::InOutSine))
        .AppendInterval(DELAY)
        .SetLoops(-1)
        .SetLink(&o);
}
