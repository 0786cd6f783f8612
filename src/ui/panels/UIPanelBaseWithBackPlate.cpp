/*
 * Adds a full-screen plate that fades alongside the panel's own opening and closing. OpenPanel and
 * ClosePanel start the plate's fade and then pass on to the subscribed base. Both directions share
 * plateFade_, so a new fade replaces the one still running. Separately, Awake and LateUpdate keep
 * the plate's size and position in step with the canvas.
 */
#include "src/ui/panels/UIPanelBaseWithBackPlate.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/panels/ModuleUIAnimationBase.h"

void UIPanelBaseWithBackPlate::Reflect(engine::FieldVisitor& v) {
    UIPanelSubscribeBase::Reflect(v);
    v.Ref("backPlate", backPlate);
    v.Ref("canvasGroup", canvasGroup);
}

void UIPanelBaseWithBackPlate::Awake() {
    SetBgIgnoreSafeArea(backPlate);
}

void UIPanelBaseWithBackPlate::LateUpdate() {
    // A hidden plate is left alone and catches up in the first LateUpdate after it is activated.
    if (backPlate && backPlate->gameObject().activeSelf()) SetBgIgnoreSafeArea(backPlate);
}

void UIPanelBaseWithBackPlate::OpenPanel() {
    OpenBackPlate();
    UIPanelSubscribeBase::OpenPanel();
}

void UIPanelBaseWithBackPlate::ClosePanel() {
    CloseBackPlate();
    UIPanelSubscribeBase::ClosePanel();
}

void UIPanelBaseWithBackPlate::SetBgIgnoreSafeArea(engine::RectTransform* plate) {
    if (!plate) return;
    auto* canvas = plate->gameObject().GetComponentInParent<engine::Canvas>();
    if (!canvas) return;
    const engine::Vec2 size = canvas->size();
    plate->SetAnchors({0.5f, 0.5f});
    plate->SetPivot({0.5f, 0.5f});
    // Each axis is clamped on its own: a 1200 x 1800 canvas gives a 1200 x 1920 plate.
    plate->SetSizeDelta({std::max(size.x, kMinPlateSize.x), std::max(size.y, kMinPlateSize.y)});
    // A parent inset from the notch sits off the canvas's centre: the plate must not.
    const engine::Object* parent = plate->gameObject().parent();
    const auto* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    // With the canvas centre at (540, 960) and the parent's at (540, 930), the plate moves by (0,
    // 30). Until the parent is laid out its rectangle cannot be used, so the plate sits at the
    // parent's centre and a later LateUpdate corrects it once shown.
    plate->SetAnchoredPosition(parentRect && parentRect->laidOut()
                                   ? canvas->rect().center() - parentRect->rect().center()
                                   : engine::Vec2{});
}

void UIPanelBaseWithBackPlate::OpenBackPlate() {
    DisplayFade(true, openAnimation ? openAnimation->TimeDuration() : kPlainFadeSeconds);
}

void UIPanelBaseWithBackPlate::CloseBackPlate() {
    DisplayFade(false, closeAnimation ? closeAnimation->TimeDuration() : kPlainFadeSeconds);
}

void UIPanelBaseWithBackPlate::DisplayFade(bool active, float seconds) {
    if (!backPlate) return;
    engine::Object& plate = backPlate->gameObject();
    if (!canvasGroup) {
        canvasGroup = plate.GetComponent<engine::CanvasGroup>();
        if (!canvasGroup) canvasGroup = &plate.AddComponent<engine::CanvasGroup>();
    }
    // A fade the other way still running would finish over this one.
    plateFade_.Kill();
    engine::CanvasGroup* group = canvasGroup;
    auto get = [group] { return group->alpha(); };
    auto set = [group](float a) { group->SetAlpha(a); };
    if (active) {
        // Opening restarts from transparent, even when it interrupts a closing fade halfway.
        group->SetAlpha(0.f);
        group->SetBlocksRaycasts(true);
        plate.SetActive(true);
        plateFade_ = engine::Tweens::To(plate, get, set, 1.f, seconds).OnComplete([group, &plate] {
            plate.SetActive(true);
            group->SetAlpha(1.f);
        });
    } else {
        group->SetBlocksRaycasts(false);
        // Closing starts from the current alpha: interrupted at 0.4, the plate goes from 0.4 to 0
        // over the full duration. It is deactivated only at the end, or the fade would not be
        // seen.
        plateFade_ = engine::Tweens::To(plate, get, set, 0.f, seconds).OnComplete([group, &plate] {
            plate.SetActive(false);
            group->SetAlpha(0.f);
        });
    }
}
