#pragma once
// The speech bubble near the hand that invites the player to drag; hidden once the hand first
// moves. While shown it shakes its scale in a loop (2 s per loop, strength 0.1, 4 shakes per
// second, fading out within each loop).
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class Bubble : public engine::Component {
    ZORVIK_COMPONENT(Bubble)
  public:
    /// The level's bubble (not owned), set when it is created.
    static inline Bubble* Instance = nullptr;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Bubble() override;
    /// (Re)starts the looping shake; it stops when the bubble is hidden.
    void StartShake();

    static constexpr float SHAKE_DURATION = 2.f;
    static constexpr float SHAKE_STRENGTH = 0.1f;
    /// Shakes per second.
    static constexpr int SHAKE_VIBRATO = 4;
    /// Degrees each shake's direction may stray from straight back across.
    static constexpr float SHAKE_RANDOMNESS = 90.f;

  private:
    engine::Vec2 _baseScale{1.f, 1.f};
    engine::Tween _shake;
};
