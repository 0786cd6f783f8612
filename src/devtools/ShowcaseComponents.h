#pragma once
// The pieces of the showcase scene (a developer demo of the engine, `--scene Showcase`): a ball on
// a spring that follows the pointer, a rope-like line drawn between them, a burst of particles when
// the ball hits a wall, and a ticker whose routine and tween write to the preference store (shows
// the store works).
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {
class Rigidbody2D;
class LineRenderer;
class ParticleSystem;
}  // namespace engine

// Its own namespace: the demo's plain names (a rope line, a pointer driver) stay clear of the
// game's.
namespace showcase {

/// Moves a kinematic body to the pointer while it is held; otherwise circles its start point.
class PointerDriver : public engine::Component {
    ZORVIK_COMPONENT(PointerDriver)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;

    /// Radius (world units) and speed (turns a second) of the idle circle.
    float idleRadius = 2.f;
    float idleTurnsPerSecond = 0.25f;

  private:
    engine::Rigidbody2D* body_ = nullptr;
    engine::Vec2 home_;
    double idleClock_ = 0.0;
};

/// Keeps a LineRenderer on this object strung from `from` to `to`, sagging a little when slack.
class RopeLine : public engine::Component {
    ZORVIK_COMPONENT(RopeLine)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;

    engine::Object* from = nullptr;
    engine::Object* to = nullptr;
    /// Points along the line.
    int segments = 24;
    /// Length (world units) at which the line is taut; shorter sags.
    float restLength = 6.f;

  private:
    engine::LineRenderer* line_ = nullptr;
};

/// Emits a burst from `particles` when this object's collider hits something solid.
class BurstOnHit : public engine::Component {
    ZORVIK_COMPONENT(BurstOnHit)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

    engine::ParticleSystem* particles = nullptr;
    int count = 24;
    /// Hits closer together than this (seconds) make one burst.
    float cooldown = 0.3f;

  private:
    double lastBurst_ = -1e9;
};

/// Writes "showcase_seconds" every second from a routine and "showcase_pulses" each time its
/// yoyo scale tween completes a loop.
class StoreTicker : public engine::Component {
    ZORVIK_COMPONENT(StoreTicker)
  public:
    void Start() override;

  private:
    engine::Routine Tick();
};

/// Registers the four showcase component types with `registry` (not owned).
void RegisterShowcaseComponents(engine::ComponentRegistry& registry);

}  // namespace showcase
