/*
 * Drives one width value through an endless tween sequence and writes it to the sprite's material
 * at each update. Awake finds the renderer, PlayOutline builds the sequence, and disabling kills
 * it, so with isAutoPlay a re-enabled object begins a fresh pulse instead of resuming the old one.
 */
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
    spriteRenderer_ = GetComponent<engine::SpriteRenderer>();
    if (!spriteRenderer_)
        JDebug::SetWarningMessage("OutlinerController on '" + gameObject().Path() +
                                  "': no SpriteRenderer to outline");
    sequence_ = {};
    // The test is negated so that NaN is replaced too, along with zero and negative values.
    if (!(fadeRate > 0.f)) fadeRate = 1.f;
}

void OutlinerController::OnEnable() {
    if (isAutoPlay) PlayOutline();
}

void OutlinerController::OnDisable() {
    sequence_.Kill();
}

float OutlinerController::Width() const {
    return width_;
}

void OutlinerController::PlayOutline() {
    // Killed before anything is rebuilt, so two sequences do not write the same width.
    sequence_.Kill();
    if (!spriteRenderer_) return;
    engine::SpriteRenderer* r = spriteRenderer_;
    width_ = MIN;
    r->material.SetFloat(kWidth, width_);
    if (isModColor) r->material.SetColor(kColor, colorLine);
    auto get = [this] { return width_; };
    auto set = [this, r](float w) {
        width_ = w;
        r->material.SetFloat(kWidth, w);
    };
    engine::Object& o = gameObject();
    sequence_ = engine::Tweens::NewSequence(world());
    // With a fadeRate of 1, one loop lasts 1 + 0.03 + 1 + 0.03 = 2.06 seconds.
    sequence_
        .Append(engine::Tweens::To(o, get, set, MAX, fadeRate).SetEase(engine::Ease::InOutSine))
        .AppendInterval(DELAY)
        .Append(engine::Tweens::To(o, get, set, MIN, fadeRate).SetEase(engine::Ease::InOutSine))
        .AppendInterval(DELAY)
        .SetLoops(-1)
        .SetLink(&o);
}
