#pragma once
// A watcher: a calm phase (fixed or random length, plus 3 s whose warning text counts down),
// then a watching phase of `timeWaitContinue` seconds, then calm again, until the level ends.
// While it watches, the hand drifting more than `handDist` from where it was when the watch
// began, with the finger down, reports its result (usually Lose). A decided or running
// pull-back ends the cycle; a new one starts when the pull-back ends without a result (the
// level goes on). The level's end and disabling it end the cycle until the next Init.
#include <random>
#include <string>
#include <vector>

#include "src/levelplay/presentation/SpritePictures.h"
#include "src/levelplay/triggers/TriggerBase.h"

namespace engine {
class SpriteRenderer;
}
class UITextPlay;

class TriggeredTime : public TriggerBase {
    ZORVIK_COMPONENT(TriggeredTime)
  public:
    enum class Phase { Stopped, Calm, Warning, Watching };

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    /// The trigger's faults, a watch of more than 0 s and a calm length of 0 s or more
    /// (the calm phase always has its warning on top).
    void Validate(engine::Faults& faults) const override;

    /// Re-arms the trigger and starts a calm phase. Bad lengths (see the fields) are a
    /// level-data fault: logged, and the watcher stays calm.
    void Init(LevelController* controller) override;
    /// Ends the cycle where it is (the watcher keeps its picture).
    void StopWorking() override;
    /// Length of the next calm phase before its warning, seconds.
    int TimeTrigger();
    /// The hand is farther than `handDist` from where it was when the phase began.
    bool IsHandMove() const;
    void SetOpenObjs(bool value);
    Phase phase() const { return phase_; }

    /// Seconds of warning before each watching phase.
    static constexpr int WARNING_TIME = 3;
    /// The longest calm or watching phase, seconds.
    static constexpr int kMaxSeconds = 3600;

    // Editor values (objects owned by the scene).
    int timeWaitContinue = 3;   ///< watching phase, seconds (> 0)
    int staticTimeTrigger = 4;  ///< calm phase before the warning, seconds (>= 0)
    bool isRandomTime = false;  ///< draw the calm length from [randomMin, randomMax)
    int randomMin = 2;
    int randomMax = 6;
    engine::SpriteRenderer* spriteRenderer = nullptr;  ///< the watcher picture
    std::vector<std::string> sprites;                  ///< sprite files [calm, watching]
    std::vector<engine::Object*> openObjs;             ///< shown only while watching
    engine::Object* hand = nullptr;  ///< the hand watched (default: the level's hand)
    UITextPlay* textPlay = nullptr;  ///< the warning text
    float handDist = 0.3f;           ///< drift allowed while watching, world units

  protected:
    /// It reports when the hand moves while it watches, not on a touch: no collider needed.
    bool ReportsOnTouch() const override { return false; }

  private:
    void Restart();
    /// The lengths alone: what keeps the cycle from running.
    void ValidateLengths(engine::Faults& faults) const;
    /// Calm, watching, calm... until a pull-back is decided.
    engine::Routine Cycle();
    /// The calm phase; `pulled` tells that a pull-back ended it.
    engine::Routine TimeCountTrigger(bool& pulled);
    /// The watching phase.
    engine::Routine TimeWaitTrigger();
    void ShowWarning();
    engine::Vec2 HandPos() const;
    void SetPhase(Phase p);

    engine::RoutineHandle myRoutine_;
    bool isStop_ = false;
    int tmpTime_ = 0;
    engine::Vec2 pos_;
    Phase phase_ = Phase::Stopped;
    /// The cycle ended for a pull-back: it starts again if the level goes on after it.
    bool pausedForPullBack_ = false;
    SpritePictures pictures_;
    std::minstd_rand random_;
};
