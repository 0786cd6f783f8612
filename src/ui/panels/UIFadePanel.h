#pragma once
// Fades a panel in and out through the transparency group of the animated object (found on
// it, or added to it when the component is made). The fade uses the tweens' default ease.
//
// Scene JSON fields: those of every panel animation, canvasGroup_ (an object carrying a
// CanvasGroup), openAlphaOffest_ (1), closeAlphaOffest_ (0).
#include "src/ui/panels/ModuleUIAnimationBase.h"

namespace engine {
class CanvasGroup;
}

class UIFadePanel : public ModuleUIAnimationBase {
    ZORVIK_COMPONENT(UIFadePanel)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    /// Activates the panel and fades it from the closed to the open alpha.
    void OpenPanelAnimation() override;
    /// Fades the panel to the closed alpha, then deactivates it.
    void CloseAnimation() override;
    /// Also finds or adds the transparency group.
    void Configure() override;
    void InitValue() override;

    engine::CanvasGroup* canvasGroup_ = nullptr;
    float openAlphaOffest_ = 1.f;
    float closeAlphaOffest_ = 0.f;
    float openAlpha_ = 1.f;
    float closeAlpha_ = 0.f;

  private:
    void SetAlpha(float alpha);
};
