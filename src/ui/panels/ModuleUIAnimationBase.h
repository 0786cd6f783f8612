#pragma once
// Base of the components that animate a panel in and out (UIFadePanel, UIScalePanel,
// UISlidePanel). An animation works on its `panel_` rectangle and, when it ends, runs its
// callbacks and tells `panelBase_` (OpenPanelCore / ClosePanelCore). Each tween lasts
// `timeDuration` seconds of game time. When the component is made an empty `panel_` becomes
// its own rectangle and an empty `canvas_` the nearest canvas above it; the values the
// animation moves between are worked out on its first frame (or at its first use, if sooner).
//
// Scene JSON fields: panelBase_ (an object carrying a panel), panel_ (a rectangle), canvas_
// (an object carrying a Canvas), timeDuration (seconds), easeOnOpen_, easeOnClose_ (ease
// names, "OutQuad", ...), isDebug (writes the computed positions to the debug log).
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine
class UIPanelBase;

class ModuleUIAnimationBase : public engine::Component {
  public:
    /// The name reference fields use for "any panel animation".
    static constexpr const char* kTypeName = "ModuleUIAnimationBase";

    enum class SlideDirection { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

    /// Declares the fields every animation has; derived ones call it from their Reflect.
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    /// Plays the opening (nothing when the panel is already open).
    virtual void OpenPanelAnimation() = 0;
    /// Plays the closing (nothing when the panel is not open).
    virtual void CloseAnimation() = 0;
    /// Fills an empty `canvas_` and `panel_` (as when the component is made).
    virtual void Configure();
    /// Works out the values the animation moves between.
    virtual void InitValue() = 0;

    /// Size of `panel_`'s rectangle, canvas units; (0, 0) without a panel.
    engine::Vec2 MySize() const;
    /// Size of `canvas_`, canvas units; (0, 0) without a canvas.
    engine::Vec2 CanvasSize() const;
    /// MySize times `panel_`'s pivot, componentwise.
    engine::Vec2 OpenRawPos() const;
    /// `panel_`'s anchored position moved one canvas height up or down, or one width left or
    /// right; (0, 0) for None (and without a panel).
    engine::Vec2 CloseRawPos(SlideDirection direction) const;
    /// Runs each non-empty callback in order.
    static void InvokeCallbacks(const std::vector<std::function<void()>>& callbacks);
    /// The panel is open: `panelBase_`'s isOpen, or without one whether `panel_` is active in
    /// the hierarchy.
    bool IsOpened() const;
    /// Seconds the tweens last.
    float TimeDuration() const { return timeDuration; }

    /// Told when an animation ends (not owned; may be null).
    UIPanelBase* panelBase_ = nullptr;
    /// The animated rectangle (not owned).
    engine::RectTransform* panel_ = nullptr;
    /// The canvas whose size places the off-screen positions (not owned).
    engine::Canvas* canvas_ = nullptr;
    /// Run when an opening ends, in order.
    std::vector<std::function<void()>> callbackOnOpens_;
    /// Run when a closing ends, in order.
    std::vector<std::function<void()>> callbackOnCloses_;
    float timeDuration = 0.5f;
    engine::Ease easeOnOpen_ = engine::kDefaultEase;
    engine::Ease easeOnClose_ = engine::kDefaultEase;
    bool isDebug = false;

  protected:
    /// Configure (when the object was never active, so never made) and InitValue, once,
    /// before the first animation.
    void EnsureValues();
    /// The object `panel_` sits on, or this component's.
    engine::Object& PanelObject() const;

  private:
    bool configured_ = false;
    bool valuesReady_ = false;
};
