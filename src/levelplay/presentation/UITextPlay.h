#pragma once
// A text that plays its messages one after the other ("3", "2", "1"): the warning a watcher
// shows before it starts looking. Drives a TextRenderer (the one on its own object unless
// `text` names another); DisableText hides and shows it with its `panel` (a backing picture),
// if any. Waits are in game time; disabling the component stops the play.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class TextRenderer;
}

class UITextPlay : public engine::Component {
    ZORVIK_COMPONENT(UITextPlay)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

    /// Shows every message in turn over `time` seconds; nothing while a play is running, or
    /// when there are no messages or `time` is not positive.
    void PlayText(float time);
    /// Hides (true, which also ends a play) or shows (false) the text.
    void DisableText(bool isDisable);
    bool IsPlaying() const { return IsRunning(myRoutine_); }

    /// Each message pops in from this share of its size (1: no pop).
    static constexpr float POP_FROM = 0.6f;
    static constexpr float POP_TIME = 0.18f;

    // Editor values.
    engine::TextRenderer* text = nullptr;
    std::vector<std::string> messages;
    engine::Object* panel = nullptr;  ///< shown and hidden with the text, or none

  private:
    engine::Routine Play();

    engine::RoutineHandle myRoutine_;
    float timePerMessage_ = 0.f;
    engine::Tween pop_;
};
