/*
 * Opens and closes a panel directly or through an animation component. OpenPanel and ClosePanel
 * only pick the path; isOpen and the events change in the two Core methods. With an animation set,
 * that relies on the animation calling back, which UIFadePanel does at its end through its own
 * panelBase_ reference.
 */
#include "src/ui/panels/UIPanelBase.h"

#include "engine/ui/RectTransform.h"
#include "src/common/GameEvents.h"
#include "src/ui/panels/IUIPanelCtrl.h"
#include "src/ui/panels/ModuleUIAnimationBase.h"

namespace {

/// A reference field to whichever component of the object implements the controller.
engine::RefSlot CtrlSlot(IUIPanelCtrl*& ctrl) {
    // The lambdas hold the panel's pointer by reference, so the slot must not outlive the panel.
    engine::RefSlot slot;
    slot.expected = IUIPanelCtrl::kTypeName;
    slot.bind = [&ctrl](engine::Object* o) {
        ctrl = o ? o->GetComponent<IUIPanelCtrl>() : nullptr;
        // Binding no object clears the field and succeeds; an object without a controller also
        // clears it but reports failure.
        return o == nullptr || ctrl != nullptr;
    };
    slot.get = [&ctrl]() -> engine::Object* {
        // The interface does not derive from Component, so a dynamic cast is needed to reach the
        // object; a null controller gives null.
        auto* c = dynamic_cast<engine::Component*>(ctrl);
        return c ? &c->gameObject() : nullptr;
    };
    return slot;
}

}  // namespace

void UIPanelBase::Reflect(engine::FieldVisitor& v) {
    v.Ref("myPanel", myPanel);
    v.RefField("myCtrl", CtrlSlot(myCtrl));
    v.Ref("openAnimation", openAnimation);
    v.Ref("closeAnimation", closeAnimation);
}

void UIPanelBase::OpenPanelCore() {
    if (myPanel) myPanel->gameObject().SetActive(true);
    isOpen = true;
    GameEvents::Emit("panel_opened", {{"panel", gameObject().name()}});
}

void UIPanelBase::ClosePanelCore() {
    if (myPanel) myPanel->gameObject().SetActive(false);
    isOpen = false;
    GameEvents::Emit("panel_closed", {{"panel", gameObject().name()}});
}

void UIPanelBase::OpenPanel() {
    if (openAnimation)
        openAnimation->OpenPanelAnimation();
    else
        OpenPanelCore();
}

void UIPanelBase::ClosePanel() {
    if (closeAnimation)
        closeAnimation->CloseAnimation();
    else
        ClosePanelCore();
}
