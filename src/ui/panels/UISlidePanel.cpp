/*
 * Moves a panel between a closed and an open anchored position. InitValue derives both places, and
 * the two animation methods check the opened state and then call Slide with the ends and the ease
 * swapped. Slide tweens the position and, on completion, tells the listeners and then panelBase_.
 */
#include "src/ui/panels/UISlidePanel.h"

#include <sstream>

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "src/common/JDebug.h"
#include "src/ui/panels/UIPanelBase.h"

namespace {

// Ties the names used in scene data to the enum's numbers, so the two must change together.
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
    v.Enum("_slideDirection", slideDirection_, kDirectionNames);
    v.Field("_openPosOffset", openPosOffset_);
    v.Field("_closePosOffset", closePosOffset_);
}

void UISlidePanel::InitValue() {
    const engine::Vec2 closeRaw = CloseRawPos(slideDirection_);
    openPos_ = {0.f, 0.f};
    // The offset is added to the raw place: a raw (0, 1080) with an offset of (0, 50) gives (0,
    // 1130).
    closePos_ = closeRaw + closePosOffset_;
    if (!isDebug) return;
    JDebug::SetMessage(
        "CanvasSize: " + Text(CanvasSize()) + " MySize: " + Text(MySize()) +
        " AnchoredPos: " + Text(panel_ ? panel_->anchoredPosition() : engine::Vec2{}) +
        " Pivot: " + Text(panel_ ? panel_->pivot() : engine::Vec2{}) +
        " OpenRawPos: " + Text(OpenRawPos()) + " CloseRawPos: " + Text(closeRaw) +
        " OpenOffset: " + Text(openPosOffset_) + " CloseOffset: " + Text(closePosOffset_));
    JDebug::SetMessage("OpenPos: " + Text(openPos_) + " ClosePos: " + Text(closePos_));
}

void UISlidePanel::OpenPanelAnimation() {
    EnsureValues();
    if (IsOpened()) return;
    // Only opening activates the object; the closing slide starts from a panel that is already
    // showing.
    PanelObject().SetActive(true);
    Slide(closePos_, openPos_, easeOnOpen_, true);
}

void UISlidePanel::CloseAnimation() {
    EnsureValues();
    if (!IsOpened()) return;
    Slide(openPos_, closePos_, easeOnClose_, false);
}

void UISlidePanel::Slide(engine::Vec2 from, engine::Vec2 to, engine::Ease ease, bool opening) {
    engine::RectTransform* rt = panel_;
    // The jump to the start comes before the tween, which reads its starting value through the
    // getter. Without a RectTransform nothing moves, but the completion below still reports the
    // panel opened or closed.
    if (rt) rt->SetAnchoredPosition(from);
    engine::Tweens::To(
        PanelObject(), [rt] { return rt ? rt->anchoredPosition() : engine::Vec2{}; },
        [rt](engine::Vec2 p) {
            if (rt) rt->SetAnchoredPosition(p);
        },
        to, timeDuration)
        .SetEase(ease)
        .OnComplete([this, opening] {
            // Listeners run even when there is no panelBase_, hence the null check after them.
            InvokeCallbacks(opening ? callbackOnOpens_ : callbackOnCloses_);
            if (!panelBase_) return;
            if (opening)
                panelBase_->OpenPanelCore();
            else
                panelBase_->ClosePanelCore();
        });
}
