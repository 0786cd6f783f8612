#pragma once
// A short message across the middle of the level that fades in, holds and fades out: it tells
// the player why something did not happen (the loot came home before the checklist was done).
// A level may author its own (an object with this component, a plate and a text); otherwise
// the first message makes one.
//
// Scene JSON fields: text (a TextRenderer), plate (a SpriteRenderer behind it, optional),
// holdSeconds, fadeSeconds, offset (world units from the camera's centre).
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
class World;
}  // namespace engine

class LevelNotice : public engine::Component {
    ZORVIK_COMPONENT(LevelNotice)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

    /// The scene's notice, made (plate and text included) when it has none.
    static LevelNotice& Of(engine::World& world);

    /// Shows `message` at the camera's centre (plus `offset`) for a little over two seconds,
    /// replacing a message still showing.
    void Show(const std::string& message);
    /// Gone at once (a restart).
    void Hide();
    /// How much of the message shows now: 0 hidden, 1 fully shown.
    float Opacity() const { return alpha_; }
    const std::string& Message() const;

    // Editor values (renderers owned by the scene).
    engine::TextRenderer* text = nullptr;
    engine::SpriteRenderer* plate = nullptr;
    float holdSeconds = 1.8f;
    float fadeSeconds = 0.3f;
    engine::Vec2 offset{0.f, 1.5f};

  private:
    void Apply(float alpha);

    float alpha_ = 0.f;
    float textAlpha_ = 1.f;
    float plateAlpha_ = 1.f;
    engine::Sequence fade_;
};
