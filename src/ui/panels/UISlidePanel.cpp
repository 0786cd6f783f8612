#include "src/ui/panels/UISlidePanel.h"

#include <sstream>

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "src/common/JDebug.h"
#include "src/ui/panels/UIPanelBase.h"

namespace {

constexpr engine::EnumName kDirectionNames[] = {
    {"None", 0}, {"Up", 1}, {"Down", 2}, {"Left", 3}, {"Right", 4}};

std::string Text(engine::Vec2 v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ")";
    return s.str();
}

}  // namespace

void UISlidePanel::Reflect(engine::FieldVisitor& v) {
    ModuleUIAnimationBase::Reflect(v);
    v.Enum("_slideDirection", _slideDirection, kDirectionNames);
    v.Field("_openPosOffset", _openPosOffset);
    v.Field("_closePosOffset", _closePosOffset);
}

void UISlidePanel::InitValue() {
    const engine::Vec2 closeRaw = CloseRawPos(_slideDirection);
    _openPos = {0.f, 0.f};
    _closePos = closeRaw + _closePosOffset;
    if (!isDebug) return;
    JDebug::SetMessage("CanvasSize: " + Text(CanvasSize()) + " MySize: " + Text(MySize()) +
                       " AnchoredPos: " + Text(_panel ? _panel->anchoredPosition : engine::Vec2{}) +
                       " Pivot: " + Text(_panel ? _panel->pivot : engine::Vec2{}) +
                       " OpenRawPos: " + Text(OpenRawPos()) + " CloseRawPos: " + Text(closeRaw) +
                       " OpenOffset: " + Text(_openPosOffset) +
                       " CloseOffset: " + Text(_closePosOffset));
    JDebug::SetMessage("OpenPos: " + Text(_openPos) + " ClosePos: " + Text(_closePos));
}

void UISlidePanel::OpenPanelAnimation() {
    EnsureValues();
    if (IsOpened()) return;
    PanelObject().SetActive(true);
    Slide(_closePos, _openPos, _easeOnOpen, true);
}

void UISlidePanel::CloseAnimation() {
    EnsureValues();
    if (!IsOpened()) return;
    Slide(_openPos, _closePos, _easeOnClose, false);
}

void UISlidePanel::Slide(engine::Vec2 from, engine::Vec2 to, engine::Ease ease, bool opening) {
    engine::RectTransform* rt = _panel;
    if (rt) rt->anchoredPosition = from;
    engine::Tweens::To(
        PanelObject(), [rt] { return rt ? rt->anchoredPosition : engine::Vec2{}; },
        [rt](engine::Vec2 p) {
            if (rt) rt->anchoredPosition = p;
        },
        to, timeDuration)
        .SetEase(ease)
        .OnComplete([this, opening] {
            InvokeCallbacks(opening ? _callbackOnOpens : _callbackOnCloses);
            if (!_panelBase) return;
            if (opening)
                _panelBase->OpenPanelCore();
            else
                _panelBase->ClosePanelCore();
        });
}
