#include "src/levelplay/presentation/Bubble.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

void Bubble::Reflect(engine::FieldVisitor& v) {
    v.Ref("arrow", arrow);
    v.Ref("tail", tail);
}

void Bubble::Awake() {
    Instance = this;
    baseScale_ = gameObject().localScale();
}

void Bubble::Start() {
    FaceFirstMove();
}

void Bubble::OnDisable() {
    shake_.Kill();
    gameObject().SetLocalScale(baseScale_);
}

void Bubble::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// A world torn down whole skips OnDestroy: the instance must not outlive its object.
Bubble::~Bubble() {
    if (Instance == this) Instance = nullptr;
}

void Bubble::FaceFirstMove() {
    // The hint path is the children of the level's "HintLine", from the hand outwards.
    const engine::Object* line = world().FindByName("HintLine");
    if (!line || line->children().empty()) return;
    const engine::Vec2 from = line->children().front()->position2D();
    for (const engine::Object* p : line->children()) {
        const engine::Vec2 d = p->position2D() - from;
        if (d.Length() < MIN_FIRST_MOVE) continue;
        direction_ = d.Normalized();
        break;
    }
    if (arrow) arrow->SetRotation(std::atan2(direction_.y, direction_.x) * engine::kRad2Deg);
    // A move to the left: the bubble moves to the left of the hand, its tail mirrored.
    const bool left = direction_.x < 0.f;
    engine::Vec3 at = gameObject().localPosition();
    if (left != (at.x < 0.f)) {
        at.x = -at.x;
        gameObject().SetLocalPosition(at);
    }
    if (tail) {
        engine::Vec3 t = tail->localPosition();
        engine::Vec2 s = tail->localScale();
        if (left != (t.x > 0.f)) t.x = -t.x;
        s.x = left ? -std::abs(s.x) : std::abs(s.x);
        tail->SetLocalPosition(t);
        tail->SetLocalScale(s);
    }
}

void Bubble::StartShake() {
    shake_.Kill();
    gameObject().SetLocalScale(baseScale_);
    constexpr int shakes = static_cast<int>(SHAKE_VIBRATO * SHAKE_DURATION);
    shake_ = engine::Tweens::ShakeScale(gameObject(), SHAKE_DURATION, SHAKE_STRENGTH, shakes,
                                        SHAKE_RANDOMNESS, /*fadeOut=*/true)
                 .SetLoops(-1);
}
