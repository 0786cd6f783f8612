#pragma once
// Grows a panel from a small scale into view and shrinks it out again. Closing leaves the
// panel one canvas height above its place (its local position), where the next opening takes
// it back from.
//
// Scene JSON fields: those of every panel animation, openScaleOffest_ (1), closeScaleOffest_
// (0.1).
#include "engine/core/Math.h"
#include "src/ui/panels/ModuleUIAnimationBase.h"

class UIScalePanel : public ModuleUIAnimationBase {
    ZORVIK_COMPONENT(UIScalePanel)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    /// Puts the panel at its open place, activates it and scales it up with easeOnOpen_.
    void OpenPanelAnimation() override;
    /// Scales the panel down with easeOnClose_, then deactivates it and moves it away.
    void CloseAnimation() override;
    void InitValue() override;

    float openScaleOffest_ = 1.f;
    float closeScaleOffest_ = 0.1f;
    engine::Vec3 openScale_{1.f, 1.f, 1.f};
    engine::Vec3 closeScale_{0.1f, 0.1f, 0.1f};
    engine::Vec2 openPos_;
    engine::Vec2 closePos_;
};
