/*
 * Makes a fish leap across its pond again and again, visible and able to touch only while in the
 * air. Enabling starts a routine that times the jumps; each jump is a tween that hides the fish
 * when it completes. The routine waits animationTime alongside the tween, so the rest between
 * jumps is counted from the landing.
 */
#include "src/levelplay/hazards/FishMovement.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Faults.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Drawable.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "src/levelplay/OwnFaults.h"

void FishMovement::Reflect(engine::FieldVisitor& v) {
    v.Field("fishJumpDelay", fishJumpDelay);
    v.Field("fishJumpRange", fishJumpRange);
    v.Field("animationTime", animationTime);
    v.Field("jumpHeight", jumpHeight);
    v.Field("jumpWidth", jumpWidth);
    v.Ref("fishObj", fishObj);
    v.Ref("fishCollider2D", fishCollider2D);
    v.Ref("splash", splash);
}

void FishMovement::Validate(engine::Faults& f) const {
    const engine::Object* o = &gameObject();
    if (!fishObj) f.Add(o, "fishObj", "not set");
    // A fish that never rests under water would close its pond for good.
    const std::pair<const char*, float> times[] = {{"fishJumpDelay", fishJumpDelay},
                                                   {"fishJumpRange", fishJumpRange},
                                                   {"animationTime", animationTime}};
    // Written as a negated "more than" so that NaN fails as well.
    for (auto [name, t] : times)
        if (!(t > 0.f)) f.Add(o, name, "must be more than 0 seconds");
}

void FishMovement::OnEnable() {
    Init();
}

void FishMovement::OnDisable() {
    Disable();
}

void FishMovement::Init() {
    // The old routine and jump go first, so neither can move or show the fish after the reset
    // below.
    StopRoutine(routine_);
    jump_.Kill();
    engine::Faults bad("");
    Validate(bad);
    if (!fishObj) {
        OwnFaults::Log(kTypeName, bad, "there is no fish to jump");
        return;
    }
    SetCollider(false);
    fishObj->SetLocalPosition({0.f, 0.f, 0.f});
    fishObj->SetLocalRotation(0.f);
    ShowFish(false);
    // Tested only after the fish is hidden and its collider is off, so faulty times leave a
    // harmless pond instead of a fish stuck in view.
    if (OwnFaults::Log(kTypeName, bad, "the fish stays under water")) return;
    if (gameObject().activeInHierarchy()) routine_ = StartRoutine(StartMovement());
}

void FishMovement::Disable() {
    StopRoutine(routine_);
    // Paused rather than killed, so the fish stays where it is; the next Init kills the jump and
    // starts afresh.
    jump_.Pause();
}

engine::Routine FishMovement::StartMovement() {
    // With a delay of 2, a range of 3 and an animation of 1 second, jumps start at 2, 6 and 10
    // seconds.
    co_await engine::Wait{fishJumpDelay};
    PlayJump();
    co_await engine::Wait{animationTime};
    while (gameObject().activeInHierarchy()) {
        co_await engine::Wait{fishJumpRange};
        PlayJump();
        co_await engine::Wait{animationTime};
    }
    routine_ = {};
}

void FishMovement::PlayJump() {
    jump_.Kill();
    engine::Object* fish = fishObj;
    const float w = jumpWidth, h = jumpHeight;
    SetCollider(true);
    ShowFish(true);
    if (splash) splash->Play();
    // Along a parabola from the left edge of the pond over to the right one, nose first.
    jump_ = engine::Tweens::Number(
                world(), 0.f, 1.f, animationTime,
                [fish, w, h](float t) {
                    // The factor 4t(1 - t) peaks at 1 halfway: width 4 and height 2 lead from (-2,
                    // 0) over (0, 2) to (2, 0).
                    fish->SetLocalPosition({w * (t - 0.5f), 4.f * h * t * (1.f - t), 0.f});
                    // The rate of climb, set against w, the rate across, gives the slope of the
                    // path. With the same numbers the nose points up about 63 degrees at the
                    // start, level at the top and down 63 at the end.
                    const float dy = 4.f * h * (1.f - 2.f * t);
                    fish->SetLocalRotation(std::atan2(dy, w) * 57.29578f);
                })
                .SetEase(engine::Ease::Linear)
                .SetLink(fish)
                .OnComplete([this] {
                    SetCollider(false);
                    ShowFish(false);
                    if (splash) splash->Play();
                });
}

void FishMovement::ShowFish(bool shown) {
    std::vector<engine::Drawable*> art;
    fishObj->GetComponentsInChildren<engine::Drawable>(art, true);
    // The splash may sit among the fish's children and has to stay enabled, as it plays just after
    // the fish is hidden.
    for (engine::Drawable* d : art)
        if (d != splash) d->SetEnabled(shown);
}

void FishMovement::SetCollider(bool on) {
    // A separate collider object takes precedence over the fish itself; when neither is usable the
    // call does nothing.
    engine::Object* o = fishCollider2D ? fishCollider2D : fishObj;
    if (!o || o->IsDestroyed()) return;
    if (auto* c = o->GetComponent<engine::Collider2D>()) c->SetEnabled(on);
}
