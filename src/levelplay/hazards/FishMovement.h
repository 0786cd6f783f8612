#pragma once
// A fish that leaps out of its pond: the first jump after `fishJumpDelay` seconds, then one
// every `fishJumpRange` seconds after the last one ends. A jump takes `animationTime` seconds
// along an arc `jumpWidth` wide and `jumpHeight` high (local to this object); the fish is
// drawn and its collider is on only during a jump. Stopping freezes it where it is (a fish
// that caught the thief stays in the air). All in game time.
#include "engine/tween/Tween.h"
#include "src/levelplay/triggers/TriggerBehavior.h"

namespace engine {
class ParticleSystem;
}

class FishMovement : public TriggerBehavior {
    ZORVIK_COMPONENT(FishMovement)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    /// A fish to jump, and a delay, an interval and a jump of more than 0 s each.
    void Validate(engine::Faults& faults) const override;

    /// Fish under water, collider off, jumps scheduled from the start. Bad times (see
    /// Validate) are logged and the fish stays under water.
    void Init() override;
    /// Stops the jumps; a fish in the air stays there.
    void Disable() override;
    bool IsJumping() const { return jump_.IsPlaying(); }

    // Editor values (objects owned by the scene).
    float fishJumpDelay = 1.f;   ///< seconds before the first jump (> 0)
    float fishJumpRange = 2.f;   ///< seconds between jumps (> 0)
    float animationTime = 1.2f;  ///< seconds a jump takes (> 0)
    float jumpHeight = 3.f;      ///< world units
    float jumpWidth = 1.5f;      ///< world units, left to right
    engine::Object* fishObj = nullptr;
    engine::Object* fishCollider2D =
        nullptr;  ///< the object of the fish's collider (default fishObj)
    engine::ParticleSystem* splash = nullptr;  ///< played as the fish leaves and enters the water

  private:
    engine::Routine StartMovement();
    void PlayJump();
    void ShowFish(bool shown);
    void SetCollider(bool on);

    engine::RoutineHandle routine_;
    engine::Tween jump_;
};
