/*
 * Shakes its object's scale around a resting scale with an endless routine, and publishes itself
 * through Instance. Awake must run before StartShake, because it records the resting scale the
 * other steps return to.
 */
#include "src/levelplay/Bubble.h"

#include <cmath>

#include "engine/core/World.h"
#include "src/common/ExtensionUtility.h"

void Bubble::Awake() {
    Instance = this;
    _baseScale = gameObject().localScale();
}

void Bubble::OnDisable() {
    gameObject().SetLocalScale(_baseScale);
    _shake = {};
}

// Instance is cleared only if it is still this object; a Bubble that woke later keeps its place.
void Bubble::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// A world torn down whole skips OnDestroy: the instance must not outlive its object.
Bubble::~Bubble() {
    if (Instance == this) Instance = nullptr;
}

void Bubble::StartShake() {
    if (_shake) StopRoutine(_shake);
    // The stopped shake may have left the scale between two points, so the new one starts from
    // rest.
    gameObject().SetLocalScale(_baseScale);
    _shake = StartRoutine(Shake());
}

engine::Routine Bubble::Shake() {
    const int shakes = static_cast<int>(SHAKE_VIBRATO * SHAKE_DURATION);
    const float leg = SHAKE_DURATION / static_cast<float>(shakes);
    for (;;) {
        for (int i = 0; i < shakes; ++i) {
            // The swing shrinks over a round: with 10 shakes the factor goes 1.0, 0.9 and so on to
            // 0.1, then the next round starts at full strength.
            const float fade = 1.f - static_cast<float>(i) / static_cast<float>(shakes);
            const float angle =
                static_cast<float>(ExtensionUtility::RandomIndex(360)) * engine::kDeg2Rad;
            const engine::Vec2 from = gameObject().localScale();
            const engine::Vec2 to = _baseScale + engine::Vec2{std::cos(angle), std::sin(angle)} *
                                                     (SHAKE_STRENGTH * fade);
            for (float t = 0.f; t < leg;) {
                co_await engine::NextFrame{};
                t += world().time.deltaTime();
                // The clamp makes the last frame land exactly on `to`, even when a long frame
                // takes t past leg.
                gameObject().SetLocalScale(engine::Vec2::Lerp(from, to, engine::Clamp01(t / leg)));
            }
        }
        gameObject().SetLocalScale(_baseScale);
    }
}
