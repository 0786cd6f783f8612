#pragma once
// Base of the controls a finger presses (Button, Toggle, Slider, Scrollbar): whether it is
// interactable and how it looks. The look covers the control and everything under it: a
// colour multiplied in (normal, pressed, disabled) and a scale while pressed, eased over
// `fadeDuration` seconds of real time. A control is interactable when its own flag is on, it
// is active and enabled, and every transparency group above allows interaction.
//
// Scene JSON fields: interactable, normalColor, pressedColor, disabledColor, pressedScale,
// fadeDuration.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
  public:
    static constexpr const char* kTypeName = "Selectable";

    bool interactable = true;
    Color normalColor{1.f, 1.f, 1.f, 1.f};
    Color pressedColor{0.8f, 0.8f, 0.8f, 1.f};
    Color disabledColor{0.75f, 0.75f, 0.75f, 0.5f};
    float pressedScale = 0.95f;
    float fadeDuration = 0.1f;

    /// See the header comment.
    bool IsInteractable() const;
    /// Pressed and the finger is over it.
    bool isPressed() const { return pressed_ && over_; }
    /// The look now: colour factor and scale about the pivot (the canvas's layout reads them).
    Color stateTint() const { return tint_; }
    float stateScale() const { return scale_; }

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPressHover(bool over) override { over_ = over; }

    void Start() override { SnapLook(); }
    void OnEnable() override { SnapLook(); }
    void OnDisable() override;
    void LateUpdate() override;

  protected:
    /// Declares the fields every control has.
    void ReflectSelectable(FieldVisitor& v);
    /// The share of the way to a new look to cover this frame: 95 % after fadeDuration
    /// seconds of real time, whatever the frame rate.
    float EaseShare() const;

  private:
    void TargetLook(Color& tint, float& scale) const;
    void SnapLook();
    // The groups' say, kept until an object up the parents or the hierarchy changes: a control
    // asks it every frame, and the walk up the parents looks at every component on the way.
    bool GroupsAllowInteraction() const;
    void SetLook(Color tint, float scale);

    bool pressed_ = false, over_ = false;
    mutable bool groupsAllow_ = true;
    mutable std::uint64_t groupsKey_ = 0, hierarchyKey_ = 0;
    mutable bool groupsAsked_ = false;
    Color tint_{1.f, 1.f, 1.f, 1.f};
    float scale_ = 1.f;
};

}  // namespace engine
