#pragma once
// The minutes:seconds text of a countdown, drawn in the level ("01:30"). In its last
// `warnSeconds` the text takes `warnColor` and gives a small beat each second.
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class TextRenderer;
}

class TimeDisplayBase : public engine::Component {
    ZORVIK_COMPONENT(TimeDisplayBase)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

    /// Shows `seconds` (negative shows as 0).
    void UpdateTime(int seconds);
    /// "{mm}:{ss}" of `time` seconds, negative counted as 0; also kept as the last text.
    std::string GetTimeString(int time);
    static int Min(int time) { return time / 60; }
    static int Sec(int time) { return time % 60; }
    const std::string& timeText() const { return timeText_; }

    // Editor values.
    engine::TextRenderer* text = nullptr;  ///< the text drawn (default: the one on this object)
    int warnSeconds = 10;
    engine::Color warnColor{0.9f, 0.2f, 0.2f, 1.f};

  private:
    std::string timeText_;
    engine::Color baseColor_{1.f, 1.f, 1.f, 1.f};
    engine::Tween beat_;
};
