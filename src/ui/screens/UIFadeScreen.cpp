/*
 * Drives one cover through its CanvasGroup. ResetFade makes it opaque and blocking; FadingScreen
 * starts both a tween to alpha 0 and a timed routine, and each of them ends in CloseFade, which
 * hides the object.
 */
#include "src/ui/screens/UIFadeScreen.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace {
/// Seconds past the fade's end at which the guard hides a cover still shown.
constexpr float kGuardSeconds = 0.01f;
}  // namespace

void UIFadeScreen::Reflect(engine::FieldVisitor& v) {
    v.Field("isFade", isFade);
    v.Ref("canvasGroup", canvasGroup);
    v.Field("fadeTime", fadeTime);
}

void UIFadeScreen::Start() {
    if (!isFade && canvasGroup) canvasGroup->gameObject().SetActive(false);
}

bool UIFadeScreen::IsCovering() const {
    return canvasGroup && canvasGroup->gameObject().activeSelf();
}

void UIFadeScreen::ResetFade() {
    if (!isFade || !canvasGroup) return;
    // A fade still running would pull the alpha down again.
    sequence.Kill();
    canvasGroup->SetAlpha(1.f);
    canvasGroup->SetBlocksRaycasts(true);
    canvasGroup->gameObject().SetActive(true);
}

void UIFadeScreen::FadingScreen() {
    if (!isFade || !canvasGroup) return;
    sequence.Kill();
    // The view is coming back: the player may reach for it while it clears.
    canvasGroup->SetBlocksRaycasts(false);
    engine::CanvasGroup* group = canvasGroup;
    sequence = engine::Tweens::To(
                   group->gameObject(), [group] { return group->alpha(); },
                   [group](float a) { group->SetAlpha(a); }, 0.f, fadeTime)
                   .SetEase(engine::Ease::OutQuad)
                   .OnComplete([this] { CloseFade(); });
    // The guard of an earlier fade would otherwise come due during this one and cut it short.
    StopRoutine(myRoutine);
    // With the default fadeTime of 0.5 the guard fires at 0.51 s, just after the tween's own end.
    myRoutine = StartRoutine(CloseWhenDue(fadeTime + kGuardSeconds));
}

void UIFadeScreen::CloseFade() {
    if (!canvasGroup) return;
    // Usually runs twice per fade, from the tween and from the guard; the second call writes the
    // same values.
    canvasGroup->SetAlpha(0.f);
    sequence.Kill();
    canvasGroup->gameObject().SetActive(false);
}

engine::Routine UIFadeScreen::CloseWhenDue(float seconds) {
    co_await engine::Wait{seconds};
    CloseFade();
}
