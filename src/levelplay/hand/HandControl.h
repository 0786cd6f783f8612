#pragma once
// The thief's hand: a dynamic body on a spring to the finger pointer, with a circle collider
// that slides along the scenery. It turns to face where it moves, reports goal and obstacle
// contacts to the rope, and is switched off (spring and collider) while the rope pulls it.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
class SpringJoint2D;
}  // namespace engine

class HandControl : public engine::Component {
    ZORVIK_COMPONENT(HandControl)
  public:
    /// The level's hand (not owned), set when it is created.
    static inline HandControl* Instance = nullptr;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    ~HandControl() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    /// Spring and collider on (true) or off (false; the rope moves the hand directly).
    void SetSpring(bool value);
    /// Back to the rotation the hand was created with.
    void Reset();
    /// The hand touched an obstacle: the obstacle reports Lose 0.5 s later.
    void TriggerHitObstacle(engine::Collider2D& other);

    bool IsFingerToLeft() const { return isFingerToLeft; }
    engine::Rigidbody2D* MyRigidbody2D() const { return rigidbody2D_; }

    /// Moves shorter than this (world units) do not turn the hand.
    static constexpr float TURN_MIN_MOVE = 0.3f;
    /// Seconds a turn takes.
    static constexpr float TURN_TIME = 0.3f;

    bool isFingerToLeft = false;  ///< the hand picture points left (editor value)
    bool isHandOnGoal = false;
    int dir = 1;

  private:
    engine::Vec2 oldPos;
    float oldRotate = 0.f;  // degrees about z, in [0, 360)
    engine::SpringJoint2D* springJoint2D_ = nullptr;
    engine::CircleCollider2D* circleCollider2D_ = nullptr;
    engine::Rigidbody2D* rigidbody2D_ = nullptr;
    bool springValue_ = true;
    engine::Tween turn_;
};
