#pragma once
// Shared base of every trigger object of a level: goals (tag "Goal", result Win), obstacles
// (tag "Obstacle", result Lose) and sub-goals (result SubGoal). It reports its result to the
// level controller at most once between two Init calls.
#include <string>

#include "engine/core/Component.h"
#include "src/levelplay/triggers/ITrigger.h"

namespace engine {
class SpriteRenderer;
}

class TriggerBase : public engine::Component, public ITrigger {
    ZORVIK_COMPONENT(TriggerBase)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    /// `addOn` inside the level's lists for its result, the "Goal" tag on a Win trigger, a
    /// collider when it reports on a touch, and a sprite when it shows vision.
    void Validate(engine::Faults& faults) const override;
    void OnDestroy() override;

    LevelController* GetLevelController() const override { return levelController_; }
    void SetLevelController(LevelController* c) override { levelController_ = c; }
    triggered Triggered() const override { return myTrigger; }
    int AddOn() const { return addOn; }

    /// Re-arms the trigger for a new attempt; `controller` is not owned.
    virtual void Init(LevelController* controller);
    /// Reports once; without a controller it logs and stays armed.
    void SentResultTrigger() override;
    /// Stops whatever the trigger runs when the level ends (nothing in the base).
    virtual void StopWorking() {}
    /// The reached state as a 0.2 s pulse (game time) refreshed by each touch.
    virtual void SetReach(bool value);
    /// Shows or hides the vision sprite (only when this is a vision display).
    void ShowVision(bool isShow);
    /// The hand (`byHand`) or the arm touched this trigger: the first such touch of each since
    /// Init goes in the run transcript as a "touch" event, with the arm's `leg` when known.
    void NoteTouch(bool byHand, int leg = -1);

    /// Seconds a reach lasts without a fresh touch.
    static constexpr float REACH_PULSE_TIME = 0.2f;

    // Editor values.
    triggered myTrigger = triggered::Win;
    bool canGrab = false;
    int addOn = 0;
    bool isVisionCol = false;
    /// A sub-goal's reason, said when a loot comes home while it is still open (empty: the
    /// level controller's earlyReturnText).
    std::string earlyReturnText;
    /// What an obstacle is, for the lose picture ("guard", "laser", "camera", "countdown",
    /// "fish"; empty: the picture's first drawing). The hazard prefabs set it.
    std::string caughtBy;
    engine::SpriteRenderer* spriteRenderer_ = nullptr;

    // State.
    bool isTrigger = false;
    bool beReached = false;
    bool beingPulled = false;

  protected:
    /// The trigger reports when the hand or the arm touches it, so it needs a collider; the
    /// clock-driven ones (countdown, watcher) report on their own.
    virtual bool ReportsOnTouch() const { return true; }

    LevelController* levelController_ = nullptr;

  private:
    engine::Routine ReachReset();
    bool touchedByHand_ = false;
    bool touchedByArm_ = false;
    void InitVision();
    engine::RoutineHandle reachRoutine_;
};
