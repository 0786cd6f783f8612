#include "src/ui/panels/UIFadePanel.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "src/ui/panels/UIPanelBase.h"

void UIFadePanel::Reflect(engine::FieldVisitor& v) {
    ModuleUIAnimationBase::Reflect(v);
    v.Ref("_canvasGroup", _canvasGroup);
    v.Field("_openAlphaOffest", _openAlphaOffest);
    v.Field("_closeAlphaOffest", _closeAlphaOffest);
}

void UIFadePanel::Configure() {
    ModuleUIAnimationBase::Configure();
    if (_canvasGroup) return;
    engine::Object& o = PanelObject();
    _canvasGroup = o.GetComponent<engine::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = &o.AddComponent<engine::CanvasGroup>();
}

void UIFadePanel::InitValue() {
    _openAlpha = _openAlphaOffest;
    _closeAlpha = _closeAlphaOffest;
}

void UIFadePanel::SetAlpha(float alpha) {
    if (_canvasGroup) _canvasGroup->alpha = alpha;
}

void UIFadePanel::OpenPanelAnimation() {
    EnsureValues();
    if (IsOpened()) return;
    engine::Object& o = PanelObject();
    o.SetActive(true);
    SetAlpha(_closeAlpha);
    engine::CanvasGroup* group = _canvasGroup;
    engine::Tweens::To(
        o, [group] { return group ? group->alpha : 0.f; }, [this](float a) { SetAlpha(a); },
        _openAlpha, timeDuration)
        .OnComplete([this] {
            InvokeCallbacks(_callbackOnOpens);
            if (_panelBase) _panelBase->OpenPanelCore();
            SetAlpha(_openAlpha);
        });
}

void UIFadePanel::CloseAnimation() {
    EnsureValues();
    if (!IsOpened()) return;
    engine::Object& o = PanelObject();
    SetAlpha(_openAlpha);
    engine::CanvasGroup* group = _canvasGroup;
    engine::Tweens::To(
        o, [group] { return group ? group->alpha : 0.f; }, [this](float a) { SetAlpha(a); },
        _closeAlpha, timeDuration)
        .OnComplete([this, &o] {
            InvokeCallbacks(_callbackOnCloses);
            if (_panelBase) _panelBase->ClosePanelCore();
            SetAlpha(_closeAlpha);
            o.SetActive(false);
        });
}
