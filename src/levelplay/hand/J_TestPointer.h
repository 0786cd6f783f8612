#pragma once
// The finger pointer: an invisible kinematic body that follows the finger with the offset it
// had at touch-down, easing 15 % of the way per physics step. The hand hangs on it by a
// spring, so the finger never moves the hand directly.
#include "engine/core/Component.h"

namespace engine {
class Camera;
class Rigidbody2D;
}  // namespace engine

class J_TestPointer : public engine::Component {
    ZORVIK_COMPONENT(J_TestPointer)
  public:
    /// The level's pointer (not owned), set when it is created.
    static inline J_TestPointer* Instance = nullptr;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    ~J_TestPointer() override;

    bool IsTouch() const { return isTouch_; }
    engine::Rigidbody2D* MyRigidbody2D() const { return rigidbody2D_; }

    /// Hides the hint bubble.
    void DisableBubble();
    /// Shows the hint bubble with its looping shake, and the top menu.
    void ResetBubble();
    /// Puts the pointer (and its target) at `startPos`, world units, and enables it.
    void PullbackAutoMoveEnd(engine::Vec2 startPos);

    void MouseClickDown();
    void MouseDrag();
    void MouseClickUp();

    /// Share of the remaining distance covered per physics step.
    static constexpr float FOLLOW_FACTOR = 0.15f;
    /// Seconds of dragging after which the top menu hides.
    static constexpr float hideUIOnGameplayTime_ = 0.7f;

    bool isFollowFinger = true;
    /// Where the pointer heads, world units.
    engine::Vec3 targetPosition;
    /// The hint bubble (editor value), or null.
    engine::Object* bubbleObj = nullptr;
    float timeTmp = 0.f;

  private:
    bool FingerWorld(engine::Vec2& out);

    engine::Camera* main = nullptr;
    engine::Vec2 mouseOffset_;
    bool isTouch_ = false;
    engine::Rigidbody2D* rigidbody2D_ = nullptr;
};
