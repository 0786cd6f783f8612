#include "src/levelplay/presentation/Bubble.h"

#include "engine/tween/Tweens.h"

void Bubble::Awake() {
    Instance = this;
    _baseScale = gameObject().localScale();
}

void Bubble::OnDisable() {
    _shake.Kill();
    gameObject().SetLocalScale(_baseScale);
}

void Bubble::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// A world torn down whole skips OnDestroy: the instance must not outlive its object.
Bubble::~Bubble() {
    if (Instance == this) Instance = nullptr;
}

void Bubble::StartShake() {
    _shake.Kill();
    gameObject().SetLocalScale(_baseScale);
    constexpr int shakes = static_cast<int>(SHAKE_VIBRATO * SHAKE_DURATION);
    _shake = engine::Tweens::ShakeScale(gameObject(), SHAKE_DURATION, SHAKE_STRENGTH, shakes,
                                        SHAKE_RANDOMNESS, /*fadeOut=*/true)
                 .SetLoops(-1);
}
