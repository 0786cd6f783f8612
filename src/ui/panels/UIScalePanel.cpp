#include "src/ui/panels/UIScalePanel.h"

#include "engine/tween/Tweens.h"
#include "src/ui/panels/UIPanelBase.h"

void UIScalePanel::Reflect(engine::FieldVisitor& v) {
    ModuleUIAnimationBase::Reflect(v);
    v.Field("_openScaleOffest", _openScaleOffest);
    v.Field("_closeScaleOffest", _closeScaleOffest);
}

void UIScalePanel::InitValue() {
    _openScale = engine::Vec3{1.f, 1.f, 1.f} * _openScaleOffest;
    _closeScale = engine::Vec3{1.f, 1.f, 1.f} * _closeScaleOffest;
    _openPos = {0.f, 0.f};
    _closePos = CloseRawPos(SlideDirection::Up);
}

void UIScalePanel::OpenPanelAnimation() {
    EnsureValues();
    if (IsOpened()) return;
    engine::Object& o = PanelObject();
    o.SetLocalPosition(engine::Vec3{_openPos, 0.f});
    o.SetActive(true);
    o.SetLocalScale(_closeScale.xy());
    engine::Tweens::Scale(o, _openScale.xy(), timeDuration)
        .SetEase(_easeOnOpen)
        .OnComplete([this, &o] {
            InvokeCallbacks(_callbackOnOpens);
            if (_panelBase) _panelBase->OpenPanelCore();
            o.SetLocalScale(_openScale.xy());
        });
}

void UIScalePanel::CloseAnimation() {
    EnsureValues();
    if (!IsOpened()) return;
    engine::Object& o = PanelObject();
    o.SetLocalScale(_openScale.xy());
    engine::Tweens::Scale(o, _closeScale.xy(), timeDuration)
        .SetEase(_easeOnClose)
        .OnComplete([this, &o] {
            o.SetLocalScale(_closeScale.xy());
            InvokeCallbacks(_callbackOnCloses);
            if (_panelBase) _panelBase->ClosePanelCore();
            o.SetActive(false);
            o.SetLocalPosition(engine::Vec3{_closePos, 0.f});
        });
}
