/*
 * Opens and closes a panel by tweening its scale. Both directions make sure the values of
 * InitValue are ready, stop if the panel is already in the wanted state, set a starting scale and
 * hand the end state to a completion callback, which runs the listeners before panelBase_.
 */
#include "src/ui/panels/UIScalePanel.h"

#include "engine/tween/Tweens.h"
#include "src/ui/panels/UIPanelBase.h"

void UIScalePanel::Reflect(engine::FieldVisitor& v) {
    ModuleUIAnimationBase::Reflect(v);
    v.Field("_openScaleOffest", openScaleOffest_);
    v.Field("_closeScaleOffest", closeScaleOffest_);
}

void UIScalePanel::InitValue() {
    // With the default offsets, 1 and 0.1, the panel grows from scale 0.1 to 1.
    openScale_ = engine::Vec3{1.f, 1.f, 1.f} * openScaleOffest_;
    closeScale_ = engine::Vec3{1.f, 1.f, 1.f} * closeScaleOffest_;
    openPos_ = {0.f, 0.f};
    closePos_ = CloseRawPos(SlideDirection::Up);
}

void UIScalePanel::OpenPanelAnimation() {
    EnsureValues();
    if (IsOpened()) return;
    engine::Object& o = PanelObject();
    o.SetLocalPosition(engine::Vec3{openPos_, 0.f});
    o.SetActive(true);
    // The tween runs from the current scale, so the closed scale is written first.
    o.SetLocalScale(closeScale_.xy());
    engine::Tweens::Scale(o, openScale_.xy(), timeDuration)
        .SetEase(easeOnOpen_)
        .OnComplete([this, &o] {
            InvokeCallbacks(callbackOnOpens_);
            if (panelBase_) panelBase_->OpenPanelCore();
            o.SetLocalScale(openScale_.xy());
        });
}

void UIScalePanel::CloseAnimation() {
    EnsureValues();
    if (!IsOpened()) return;
    engine::Object& o = PanelObject();
    o.SetLocalScale(openScale_.xy());
    engine::Tweens::Scale(o, closeScale_.xy(), timeDuration)
        .SetEase(easeOnClose_)
        .OnComplete([this, &o] {
            o.SetLocalScale(closeScale_.xy());
            // Listeners and ClosePanelCore run while the panel is still active and in place;
            // hiding and moving it come last.
            InvokeCallbacks(callbackOnCloses_);
            if (panelBase_) panelBase_->ClosePanelCore();
            o.SetActive(false);
            o.SetLocalPosition(engine::Vec3{closePos_, 0.f});
        });
}
