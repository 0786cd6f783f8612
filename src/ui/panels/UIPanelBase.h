#pragma once
// Base of the pop-up panels: shows and hides a root object, through optional animation
// components (fade, scale, slide). With an opening animation the panel is open only once the
// animation has ended; with a closing one it stays open until that has ended. A request while
// an animation runs is judged by whether the panel is open then: nothing cancels a running
// animation.
//
// Scene JSON fields: myPanel (the root rectangle), myCtrl (an object carrying a panel
// controller; may be empty), openAnimation, closeAnimation (objects carrying an animation
// component; may be empty, may be the same).
#include "engine/core/Component.h"
#include "src/ui/panels/IPanel.h"

class IUIPanelCtrl;
class ModuleUIAnimationBase;

class UIPanelBase : public engine::Component, public virtual IPanel {
  public:
    /// The name reference fields use for "any panel".
    static constexpr const char* kTypeName = "UIPanelBase";

    /// Declares the fields below; derived panels call it from their own Reflect.
    void Reflect(engine::FieldVisitor& v) override;

    engine::RectTransform* MyPanel() const override { return myPanel; }
    bool IsOpen() const override { return isOpen; }
    /// Activates `myPanel`; open. Reported in the run transcript ("panel_opened").
    void OpenPanelCore() override;
    /// Deactivates `myPanel`; closed. Reported in the run transcript ("panel_closed").
    void ClosePanelCore() override;
    /// The opening animation when there is one (open when it ends), else OpenPanelCore.
    void OpenPanel() override;
    /// The closing animation when there is one (closed when it ends), else ClosePanelCore.
    void ClosePanel() override;

    /// True once the panel has finished opening; false once it has finished closing.
    bool isOpen = false;
    /// The root that is activated and deactivated (not owned).
    engine::RectTransform* myPanel = nullptr;
    /// The controller told about opening and closing; may be null (not owned).
    IUIPanelCtrl* myCtrl = nullptr;
    /// Plays the opening; may be null (not owned).
    ModuleUIAnimationBase* openAnimation = nullptr;
    /// Plays the closing; may be null or the same as openAnimation (not owned).
    ModuleUIAnimationBase* closeAnimation = nullptr;
};
