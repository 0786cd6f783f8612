/*
 * Tweens a CanvasGroup's alpha between a closed and an open value. Opening activates the object
 * and then fades, while closing fades and deactivates last. When a tween ends, the callbacks run
 * before the panel base is told, so they run ahead of its change of isOpen.
 */
#include "src/ui/panels/UIFadePanel.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "src/ui/panels/UIPanelBase.h"

void UIFadePanel::Reflect(engine::FieldVisitor& v) {
    ModuleUIAnimationBase::Reflect(v);
    v.Ref("_canvasGroup", canvasGroup_);
    v.Field("_openAlphaOffest", openAlphaOffest_);
    v.Field("_closeAlphaOffest", closeAlphaOffest_);
}

void UIFadePanel::Configure() {
    // The base call comes first because it fills panel_, which decides the object PanelObject
    // returns below.
    ModuleUIAnimationBase::Configure();
    if (canvasGroup_) return;
    engine::Object& o = PanelObject();
    canvasGroup_ = o.GetComponent<engine::CanvasGroup>();
    if (!canvasGroup_) canvasGroup_ = &o.AddComponent<engine::CanvasGroup>();
}

void UIFadePanel::InitValue() {
    // EnsureValues runs this once, so later changes to the two source fields do not reach the
    // fades by themselves.
    openAlpha_ = openAlphaOffest_;
    closeAlpha_ = closeAlphaOffest_;
}

void UIFadePanel::SetAlpha(float alpha) {
    if (canvasGroup_) canvasGroup_->SetAlpha(alpha);
}

void UIFadePanel::OpenPanelAnimation() {
    EnsureValues();
    if (IsOpened()) return;
    engine::Object& o = PanelObject();
    o.SetActive(true);
    // Puts the alpha at the start of the range, whatever the last fade left behind.
    SetAlpha(closeAlpha_);
    engine::CanvasGroup* group = canvasGroup_;
    engine::Tweens::To(
        o, [group] { return group ? group->alpha() : 0.f; }, [this](float a) { SetAlpha(a); },
        openAlpha_, timeDuration)
        .OnComplete([this] {
            InvokeCallbacks(callbackOnOpens_);
            if (panelBase_) panelBase_->OpenPanelCore();
            SetAlpha(openAlpha_);
        });
}

void UIFadePanel::CloseAnimation() {
    EnsureValues();
    if (!IsOpened()) return;
    engine::Object& o = PanelObject();
    SetAlpha(openAlpha_);
    engine::CanvasGroup* group = canvasGroup_;
    engine::Tweens::To(
        o, [group] { return group ? group->alpha() : 0.f; }, [this](float a) { SetAlpha(a); },
        closeAlpha_, timeDuration)
        .OnComplete([this, &o] {
            InvokeCallbacks(callbackOnCloses_);
            if (panelBase_) panelBase_->ClosePanelCore();
            SetAlpha(closeAlpha_);
            // Needed besides ClosePanelCore: there may be no panel base, or its root may be a
            // different object from the animated one.
            o.SetActive(false);
        });
}
