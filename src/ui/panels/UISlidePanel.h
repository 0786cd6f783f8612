#pragma once
// Slides a panel in from off-screen (one canvas height or width away in `_slideDirection`,
// plus `_closePosOffset`) to anchored position (0, 0), and back out. The slide leaves the
// panel active when it has slid out. With direction None the closed place is (0, 0) plus the
// offset: with a zero offset the panel does not move.
//
// Scene JSON fields: those of every panel animation, _slideDirection ("None", "Up", "Down",
// "Left", "Right"), _openPosOffset (only written to the debug trace), _closePosOffset.
#include "engine/core/Math.h"
#include "src/ui/panels/ModuleUIAnimationBase.h"

class UISlidePanel : public ModuleUIAnimationBase {
    ZORVIK_COMPONENT(UISlidePanel)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    /// Activates the panel at its closed place and slides it to its open one.
    void OpenPanelAnimation() override;
    /// Slides the panel from its open place to its closed one.
    void CloseAnimation() override;
    void InitValue() override;

    SlideDirection _slideDirection = SlideDirection::None;
    engine::Vec2 _openPosOffset;
    engine::Vec2 _closePosOffset;
    engine::Vec2 _openPos;
    engine::Vec2 _closePos;

  private:
    void Slide(engine::Vec2 from, engine::Vec2 to, engine::Ease ease, bool opening);
};
