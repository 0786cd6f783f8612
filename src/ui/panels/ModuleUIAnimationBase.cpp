/*
 * Gives panel animations their shared set-up, geometry and open check. Awake fills missing
 * references through Configure, and Start or the first animation reaches EnsureValues, which runs
 * the derived InitValue once. Derived animations call EnsureValues before using their values,
 * because an object that was never active has had neither Awake nor Start.
 */
#include "src/ui/panels/ModuleUIAnimationBase.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/panels/UIPanelBase.h"

void ModuleUIAnimationBase::Reflect(engine::FieldVisitor& v) {
    v.Ref("_panelBase", panelBase_);
    v.Ref("_panel", panel_);
    v.Ref("_canvas", canvas_);
    v.Field("timeDuration", timeDuration);
    v.Enum("_easeOnOpen", easeOnOpen_, engine::EaseNames());
    v.Enum("_easeOnClose", easeOnClose_, engine::EaseNames());
    v.Field("isDebug", isDebug);
}

void ModuleUIAnimationBase::Awake() {
    Configure();
}

void ModuleUIAnimationBase::Start() {
    EnsureValues();
}

void ModuleUIAnimationBase::Configure() {
    configured_ = true;
    if (!canvas_) canvas_ = gameObject().GetComponentInParent<engine::Canvas>();
    if (!panel_) panel_ = GetComponent<engine::RectTransform>();
}

void ModuleUIAnimationBase::EnsureValues() {
    if (valuesReady_) return;
    if (!configured_) Configure();
    // Set before the virtual InitValue, so an override that reaches EnsureValues again returns
    // instead of recursing.
    valuesReady_ = true;
    InitValue();
}

engine::Object& ModuleUIAnimationBase::PanelObject() const {
    return panel_ ? panel_->gameObject() : gameObject();
}

engine::Vec2 ModuleUIAnimationBase::MySize() const {
    return panel_ ? panel_->CurrentRect().size() : engine::Vec2{};
}

engine::Vec2 ModuleUIAnimationBase::CanvasSize() const {
    return canvas_ ? canvas_->size() : engine::Vec2{};
}

engine::Vec2 ModuleUIAnimationBase::OpenRawPos() const {
    const engine::Vec2 size = MySize();
    const engine::Vec2 pivot = panel_ ? panel_->pivot() : engine::Vec2{};
    return {size.x * pivot.x, size.y * pivot.y};
}

engine::Vec2 ModuleUIAnimationBase::CloseRawPos(SlideDirection direction) const {
    const engine::Vec2 from = panel_ ? panel_->anchoredPosition() : engine::Vec2{};
    const engine::Vec2 canvas = CanvasSize();
    // From (0, 100) on a 1080 x 1920 canvas, Up gives (0, 2020) and Left gives (-1080, 100).
    switch (direction) {
        case SlideDirection::Up:
            return {from.x, from.y + canvas.y};
        case SlideDirection::Down:
            return {from.x, from.y - canvas.y};
        case SlideDirection::Left:
            return {from.x - canvas.x, from.y};
        case SlideDirection::Right:
            return {from.x + canvas.x, from.y};
        case SlideDirection::None:
            break;
    }
    return {};
}

void ModuleUIAnimationBase::InvokeCallbacks(const std::vector<std::function<void()>>& callbacks) {
    // The list is walked in place, so a callback must not add to or remove from the same list.
    for (const auto& fn : callbacks)
        if (fn) fn();
}

bool ModuleUIAnimationBase::IsOpened() const {
    // While a panel is opening this still reads false, whereas the fallback below reads true as
    // soon as the object is activated.
    if (panelBase_) return panelBase_->isOpen;
    return panel_ && panel_->gameObject().activeInHierarchy();
}
