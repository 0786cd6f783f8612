/*
 * Moves a body by pointer or along an idle circle in the physics step, hangs a curve between two
 * objects late in the frame, emits particles on collision and counts into the preference store.
 * The components never call one another: they meet only through the objects they reference and the
 * physics world. Those that need a sibling component look it up once in Awake or Start and do
 * nothing while it is null.
 */
#include "src/devtools/ShowcaseComponents.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace showcase {

void PointerDriver::Reflect(FieldVisitor& v) {
    v.Field("idleRadius", idleRadius);
    v.Field("idleTurnsPerSecond", idleTurnsPerSecond);
}

void PointerDriver::Start() {
    body_ = GetComponent<Rigidbody2D>();
    // Taken once before any step moves the body, so the idle circle keeps a fixed centre.
    home_ = gameObject().position2D();
}

void PointerDriver::FixedUpdate() {
    if (!body_) return;
    Input* input = world().Service<Input>();
    Camera* cam = Camera::main(world());
    if (input && cam && input->GetMouseButton(0)) {
        body_->MovePosition(cam->ScreenToWorldPoint(input->mousePosition()));
        // Leaving here keeps idleClock_ still, so after release the circle resumes at the angle
        // where it stopped.
        return;
    }
    idleClock_ += world().time.deltaTime();
    // At 0.25 turns a second, a clock of 1 s gives a quarter turn (pi/2), which puts the body
    // idleRadius straight above home_.
    float a = static_cast<float>(idleClock_ * idleTurnsPerSecond * 2.0 * kPi);
    body_->MovePosition(home_ + Vec2{std::cos(a), std::sin(a)} * idleRadius);
}

void RopeLine::Reflect(FieldVisitor& v) {
    v.Ref("from", from);
    v.Ref("to", to);
    v.Field("segments", segments);
    v.Field("restLength", restLength);
}

void RopeLine::Awake() {
    line_ = GetComponent<LineRenderer>();
}

void RopeLine::LateUpdate() {
    if (!line_ || !from || !to) return;
    Vec2 a = from->position2D(), b = to->position2D();
    // Two points at least, so the division by n - 1 below never divides by zero.
    int n = std::max(2, segments);
    // With restLength 6, ends 4 apart leave a slack of 2; ends 7 apart are clamped to 0 and give a
    // straight line.
    float slack = std::max(0.f, restLength - (b - a).Length());
    line_->SetPositionCount(n);
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // A parabola under the chord, half the slack deep, reads as a slack rope.
        Vec2 p = a + (b - a) * t;
        // The term is zero at both ends, so the line stays attached; at t = 0.5 a slack of 2
        // lowers the point by 1.
        p.y -= 2.f * slack * t * (1.f - t);
        line_->SetPosition(i, p);
    }
}

void BurstOnHit::Reflect(FieldVisitor& v) {
    v.Ref("particles", particles);
    v.Field("count", count);
    v.Field("cooldown", cooldown);
}

void BurstOnHit::OnCollisionEnter2D(const Collision2D& c) {
    double now = world().time.time();
    // Ignored hits leave lastBurst_ alone, so steady contact cannot postpone the next burst. Its
    // far-past initial value lets the first hit through.
    if (!particles || now - lastBurst_ < cooldown) return;
    lastBurst_ = now;
    particles->gameObject().SetPosition(c.point);
    particles->Emit(count);
}

void StoreTicker::Start() {
    StartRoutine(Tick());
    Tweens::Scale(gameObject(), 1.15f, 0.6f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .OnStepComplete([] {
            // Adds to the stored number, so pulses accumulate across runs, unlike the seconds
            // below.
            PlayerPrefs::SetInt("showcase_pulses", PlayerPrefs::GetInt("showcase_pulses") + 1);
        });
}

Routine StoreTicker::Tick() {
    // Counts completed waits since this Start, so each run begins at 1 again and overwrites the
    // stored value.
    for (int second = 1;; ++second) {
        co_await Wait{1.f};
        PlayerPrefs::SetInt("showcase_seconds", second);
    }
}

void RegisterShowcaseComponents(ComponentRegistry& registry) {
    registry.Register<PointerDriver>();
    registry.Register<RopeLine>();
    registry.Register<BurstOnHit>();
    registry.Register<StoreTicker>();
}

}  // namespace showcase
