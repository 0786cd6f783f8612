#pragma once
// The speech bubble near the hand that invites the player to drag; hidden once the hand first
// moves. Its arrow points along the level's first move (the hint path's first step away from
// the hand), and the bubble sits on that side of the hand. While shown it shakes its scale in
// a loop (2 s per loop, strength 0.1, 4 shakes per second, fading out within each loop).
//
// Scene JSON fields: arrow (the arrow's object, drawn pointing along +x), tail (the tail
// towards the hand, drawn for a bubble right of the hand).
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class Bubble : public engine::Component {
    ZORVIK_COMPONENT(Bubble)
  public:
    /// The level's bubble (not owned), set when it is created.
    static inline Bubble* Instance = nullptr;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Bubble() override;
    /// (Re)starts the looping shake; it stops when the bubble is hidden.
    void StartShake();
    /// Unit direction the arrow points in (world), +x until a hint path says otherwise.
    engine::Vec2 Direction() const { return direction_; }

    static constexpr float SHAKE_DURATION = 2.f;
    static constexpr float SHAKE_STRENGTH = 0.1f;
    /// Shakes per second.
    static constexpr int SHAKE_VIBRATO = 4;
    /// Degrees each shake's direction may stray from straight back across.
    static constexpr float SHAKE_RANDOMNESS = 90.f;
    /// Hint points closer than this to the first one do not give the direction (world units).
    static constexpr float MIN_FIRST_MOVE = 0.3f;

    // Editor values (objects owned by the scene).
    engine::Object* arrow = nullptr;
    engine::Object* tail = nullptr;

  private:
    /// Points the arrow along the hint path's first move and puts the bubble on its side.
    void FaceFirstMove();

    engine::Vec2 baseScale_{1.f, 1.f};
    engine::Vec2 direction_{1.f, 0.f};
    engine::Tween shake_;
};
