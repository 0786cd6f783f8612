#pragma once
// Makes a sprite's outline pulse: the outline width ("_OutlineWidth" of the renderer's own
// material, a share of the sprite's shorter side) swings from MIN to MAX in `fadeRate`
// seconds and back, with a DELAY pause at each end, for as long as the object is enabled.
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class SpriteRenderer;
}

class OutlinerController : public engine::Component {
    ZORVIK_COMPONENT(OutlinerController)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Starts the pulse from the thinnest width (again, if it was running).
    void PlayOutline();
    /// The outline width now.
    float Width() const;

    static constexpr float MIN = 0.005f;
    static constexpr float MAX = 0.035f;
    static constexpr float DELAY = 0.03f;

    // Editor values.
    bool isModColor = false;  ///< set the outline colour when the pulse starts
    engine::Color colorLine{0.f, 0.f, 0.f, 1.f};
    float fadeRate = 1.f;    ///< seconds per half pulse; 0 (or less) counts as 1
    bool isAutoPlay = true;  ///< start pulsing whenever enabled

  private:
    engine::SpriteRenderer* spriteRenderer_ = nullptr;
    engine::Sequence sequence_;
    float width_ = MIN;
};
