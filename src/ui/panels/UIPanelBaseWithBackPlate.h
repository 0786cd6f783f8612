#pragma once
// A subscribed panel with a darkening back plate behind it: the plate fades in as the panel
// opens and out as it closes (over the panel animation's duration, 0.1 s without one) and
// swallows every touch while it is shown. The plate covers the whole screen, notch included:
// it is centred on the canvas and never smaller than the 1080 x 1920 reference.
//
// Scene JSON fields: those of every panel, backPlate (the plate's rectangle), canvasGroup (an
// object carrying the plate's CanvasGroup; added to the plate when empty).
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "src/ui/panels/UIPanelSubscribeBase.h"

namespace engine {
class CanvasGroup;
}

class UIPanelBaseWithBackPlate : public UIPanelSubscribeBase {
  public:
    /// Seconds the plate fades without a panel animation.
    static constexpr float kPlainFadeSeconds = 0.1f;
    /// The smallest plate, canvas units.
    static constexpr engine::Vec2 kMinPlateSize{1080.f, 1920.f};

    void Reflect(engine::FieldVisitor& v) override;
    /// The creation hook: sizes the plate to the screen.
    void Awake() override;
    /// Keeps a shown plate covering the screen (the canvas lays out after a resize, a notch).
    void LateUpdate() override;
    /// OpenBackPlate, then the subscribed opening.
    void OpenPanel() override;
    /// CloseBackPlate, then the subscribed closing.
    void ClosePanel() override;

    /// Sizes `plate` to cover the canvas (never below kMinPlateSize), anchored at its
    /// parent's centre and centred on the canvas.
    void SetBgIgnoreSafeArea(engine::RectTransform* plate);
    /// Fades the plate in over the opening animation's duration.
    void OpenBackPlate();
    /// Fades the plate out over the closing animation's duration.
    void CloseBackPlate();
    /// Shows (fading in, blocking touches at once) or hides (touches pass at once, then it
    /// fades out and deactivates) the plate over `seconds`.
    void DisplayFade(bool active, float seconds);

    /// The plate's transparency group (not owned; made on first use when empty).
    engine::CanvasGroup* canvasGroup = nullptr;
    /// The full-screen plate (not owned; may be null).
    engine::RectTransform* backPlate = nullptr;

  private:
    engine::Tween plateFade_;
};
