#pragma once
// Slides a panel in from off-screen (one canvas height or width away in `slideDirection_`,
// plus `closePosOffset_`) to anchored position (0, 0), and back out. The slide leaves the
// panel active when it has slid out. With direction None the closed place is (0, 0) plus the
// offset: with a zero offset the panel does not move.
//
// Scene JSON fields: those of every panel animation, slideDirection_ ("None", "Up", "Down",
// "Left", "Right"), openPosOffset_ (only written to the debug trace), closePosOffset_.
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

    SlideDirection slideDirection_ = SlideDirection::None;
    engine::Vec2 openPosOffset_;
    engine::Vec2 closePosOffset_;
    engine::Vec2 openPos_;
    engine::Vec2 closePos_;

  private:
    void Slide(engine::Vec2 from, engine::Vec2 to, engine::Ease ease, bool opening);
};
