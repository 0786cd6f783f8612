#pragma once
// The full-screen cover of scene changes and level starts: ResetFade covers the view at once
// (and takes the touches, so nothing is pressed behind it), FadingScreen lets touches through
// and fades the cover out over `fadeTime` seconds of game time with an out-quadratic ease,
// then hides it. Should the fade never end, a routine hides the cover just after it was due.
// With `isFade` off the cover is hidden when the object starts and nothing here does anything.
//
// Scene JSON fields: isFade, canvasGroup (an object carrying the cover's CanvasGroup),
// fadeTime (seconds).
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
}

class UIFadeScreen : public engine::Component {
    ZORVIK_COMPONENT(UIFadeScreen)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;

    /// The cover fully opaque and shown.
    void ResetFade();
    /// The cover fades out and hides.
    void FadingScreen();
    /// The cover is shown (covering or fading).
    bool IsCovering() const;

    bool isFade = true;
    /// The cover (not owned).
    engine::CanvasGroup* canvasGroup = nullptr;
    float fadeTime = 0.5f;

  private:
    void CloseFade();
    engine::Routine CloseWhenDue(float seconds);

    engine::Tween sequence;
    engine::RoutineHandle myRoutine;
};
