#pragma once
// Fades a panel in and out through the transparency group of the animated object (found on
// it, or added to it when the component is made). The fade uses the tweens' default ease.
//
// Scene JSON fields: those of every panel animation, _canvasGroup (an object carrying a
// CanvasGroup), _openAlphaOffest (1), _closeAlphaOffest (0).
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

    engine::CanvasGroup* _canvasGroup = nullptr;
    float _openAlphaOffest = 1.f;
    float _closeAlphaOffest = 0.f;
    float _openAlpha = 1.f;
    float _closeAlpha = 0.f;

  private:
    void SetAlpha(float alpha);
};
