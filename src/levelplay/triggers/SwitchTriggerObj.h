#pragma once
// A goal that is also a switch: while the hand or the arm touches it, it shows its on picture
// and swaps two sets of scene objects (a door opens: the closed door hidden, the open one
// shown). It falls back 0.5 s (game time) after the last touch, and is latched on while its
// goal is being pulled home, so the door stays open for the way back.
#include <limits>
#include <string>
#include <vector>

#include "src/levelplay/presentation/SpritePictures.h"
#include "src/levelplay/triggers/ColliderTrigerObj.h"
#include "src/levelplay/triggers/ISwitchTrigger.h"

namespace engine {
class SpriteRenderer;
}

class SwitchTriggerObj : public ColliderTrigerObj, public ISwitchTrigger {
    ZORVIK_COMPONENT(SwitchTriggerObj)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    /// The trigger's faults, and object lists that name objects of the scene, neither the
    /// switch nor what holds it, none in both lists.
    void Validate(engine::Faults& faults) const override;
    void Awake() override;
    void Update() override;

    /// Re-arms the trigger and starts with the switch off.
    void Init(LevelController* controller) override;
    /// On (`value`) for 0.5 s after this call, or for good with `isKeepValue`; off at once
    /// when `value` is false.
    void SetSwitchTrigger(bool value, bool isKeepValue) override;
    bool IsSwitchActive() const { return isSwitchActive; }

    /// Seconds the switch stays on after the last touch.
    static constexpr float SWITCH_OFF_TIME = 0.5f;

    // Editor values (objects owned by the scene).
    /// Sprite files of the [off, on] pictures (none: the picture stays as authored).
    std::vector<std::string> switchSpriteList;
    /// Shown while on, hidden while off.
    std::vector<engine::Object*> activeObjList;
    /// Hidden while on, shown while off.
    std::vector<engine::Object*> unActiveObjObjList;

  private:
    void SetActiveObj(bool value);

    bool isSwitchActive = false;
    /// Game time at which the switch falls back (infinity while latched or off).
    double offAt_ = std::numeric_limits<double>::infinity();
    engine::SpriteRenderer* spriteRenderer_ = nullptr;
    SpritePictures pictures_;
};
