#include "src/ui/panels/ModuleUIAnimationBase.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/panels/UIPanelBase.h"

void ModuleUIAnimationBase::Reflect(engine::FieldVisitor& v) {
    v.Ref("_panelBase", _panelBase);
    v.Ref("_panel", _panel);
    v.Ref("_canvas", _canvas);
    v.Field("timeDuration", timeDuration);
    v.Enum("_easeOnOpen", _easeOnOpen, engine::EaseNames());
    v.Enum("_easeOnClose", _easeOnClose, engine::EaseNames());
    v.Field("isDebug", isDebug);
}

void ModuleUIAnimationBase::Awake() {
    Configure();
}

void ModuleUIAnimationBase::Start() {
    EnsureValues();
}

void ModuleUIAnimationBase::Configure() {
    _configured = true;
    if (!_canvas) _canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (!_panel) _panel = GetComponent<engine::RectTransform>();
}

void ModuleUIAnimationBase::EnsureValues() {
    if (_valuesReady) return;
    if (!_configured) Configure();
    _valuesReady = true;
    InitValue();
}

engine::Object& ModuleUIAnimationBase::PanelObject() const {
    return _panel ? _panel->gameObject() : gameObject();
}

engine::Vec2 ModuleUIAnimationBase::MySize() const {
    return _panel ? _panel->CurrentRect().size() : engine::Vec2{};
}

engine::Vec2 ModuleUIAnimationBase::CanvasSize() const {
    return _canvas ? _canvas->size() : engine::Vec2{};
}

engine::Vec2 ModuleUIAnimationBase::OpenRawPos() const {
    const engine::Vec2 size = MySize();
    const engine::Vec2 pivot = _panel ? _panel->pivot : engine::Vec2{};
    return {size.x * pivot.x, size.y * pivot.y};
}

engine::Vec2 ModuleUIAnimationBase::CloseRawPos(SlideDirection direction) const {
    const engine::Vec2 from = _panel ? _panel->anchoredPosition : engine::Vec2{};
    const engine::Vec2 canvas = CanvasSize();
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
    for (const auto& fn : callbacks)
        if (fn) fn();
}

bool ModuleUIAnimationBase::IsOpened() const {
    if (_panelBase) return _panelBase->isOpen;
    return _panel && _panel->gameObject().activeInHierarchy();
}
